// The decor hub: the authored decor, the events that dress a restaurant, and the keys a
// restaurant's decor is saved under.
#pragma once

#include "game/data/DecorData.h"

#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <string>

namespace Restaurant::Meta {
using namespace Data;

class DecorManager : public BrindleKit::Singleton<DecorManager> {
public:
    DecorData decorData = DecorData::BuiltIn();

    // A restaurant (by label) puts on the look of a kind.
    static inline Engine::Event<const std::string&, DecorType, const DecorMaterial&> OnDecorChange;
    // A restaurant goes back to its own look of a kind.
    static inline Engine::Event<const std::string&, DecorType> OnDecorReset;

    void ChangeDecor(const std::string& i_Label, DecorType i_Type, const DecorMaterial& i_Material);
    void ResetDecor(const std::string& i_Label, DecorType i_Type, const DecorMaterial& i_Material);

    // Puts on a restaurant every kind's stored selection (ChangeDecor for each kind with a
    // stored row that the decor still lists).
    void ApplyStored(const std::string& i_Label);

    // "Purchased" + label + kind + row: 1 once the row is bought.
    static std::string PurchasedKey(const std::string& i_Label, DecorType i_Type, int i_Index);
    // "Selected" + label + kind: 1 once any row of the kind is bought.
    static std::string SelectedKey(const std::string& i_Label, DecorType i_Type);
    // "SelectedIndex" + label + kind: the row whose look the restaurant wears.
    static std::string SelectedIndexKey(const std::string& i_Label, DecorType i_Type);
    // The stored row of a kind; -1 for none.
    static int SelectedIndex(const std::string& i_Label, DecorType i_Type);
};

} // namespace Restaurant::Meta
