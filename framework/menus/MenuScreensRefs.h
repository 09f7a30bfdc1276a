// The registry of menu panels, on their common parent: every panel below it, inactive
// ones too, by class name.
#pragma once

#include "framework/core/ExecutionOrder.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace BrindleKit::MenuManagerV1 {

class MenuScreenBase;

class MenuScreensRefs : public Engine::Component {
public:
    int ExecutionOrder() const override { return eExecutionOrder::MenuScreenRef; }

    // Authoring-time list of the direct children's panels; not read in play.
    std::vector<MenuScreenBase*> ScreensList;
    // Nothing reads it.
    MenuScreenBase* m_Screen = nullptr;

    // Adds the pair unless the name is taken: the first panel under a name stays.
    void AddScreen(const std::string& i_Name, MenuScreenBase& i_MenuScreenBase);
    // The panel under i_Name, or null (never registered, or destroyed since).
    MenuScreenBase* Find(const std::string& i_Name) const;
    // Every registered panel still alive, in name order.
    std::vector<MenuScreenBase*> Screens() const;

    // Authoring tools: ScreensList from the direct children in child order; every listed
    // panel hidden.
    void CollectScreensList();
    void HideScreensList();

protected:
    // Hands itself to the menu manager, then registers every panel below.
    void Awake() override;

private:
    std::map<std::string, Engine::Handle<MenuScreenBase>> m_MenuScreenList;
};

} // namespace BrindleKit::MenuManagerV1

namespace BrindleKit {
using MenuManagerV1::MenuScreensRefs;
}
