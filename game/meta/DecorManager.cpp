// Decor events and keys.
#include "game/meta/DecorManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace Restaurant::Meta {

// Announces decor changes through static events and replays a restaurant's saved choices from the
// preference store. ApplyStored reads the selected row of each listed kind and sends its material
// through ChangeDecor, the same path a fresh choice takes. Nothing here writes the keys.
void DecorManager::ChangeDecor(const std::string& i_Label, DecorType i_Type, const DecorMaterial& i_Material)
{
    OnDecorChange.Raise(i_Label, i_Type, i_Material);
}

void DecorManager::ResetDecor(const std::string& i_Label, DecorType i_Type, const DecorMaterial& /*i_Material*/)
{
    OnDecorReset.Raise(i_Label, i_Type);
}

void DecorManager::ApplyStored(const std::string& i_Label)
{
    for (const Decor& decor : decorData.decor) {
        const int index = SelectedIndex(i_Label, decor.decorType);
        // No stored row (-1): no event is raised, so the restaurant's look is left alone.
        if (index < 0) continue;
        // The saved row may come from a longer list: with three rows listed, 2 is applied and 3 is
        // logged and skipped.
        if (index >= static_cast<int>(decor.decorDetail.size())) {
            Engine::Log::Warning("{}: stored {} decor row {} is not listed; its own look stays", i_Label,
                                 ToString(decor.decorType), index);
            continue;
        }
        ChangeDecor(i_Label, decor.decorType, decor.decorDetail[static_cast<std::size_t>(index)].decorMaterial);
    }
}

std::string DecorManager::PurchasedKey(const std::string& i_Label, DecorType i_Type, int i_Index)
{
    // The parts are joined without separators, so renaming a label or kind, or reordering rows,
    // detaches existing saves.
    return "Purchased" + i_Label + ToString(i_Type) + std::to_string(i_Index);
}

std::string DecorManager::SelectedKey(const std::string& i_Label, DecorType i_Type)
{
    return "Selected" + i_Label + ToString(i_Type);
}

std::string DecorManager::SelectedIndexKey(const std::string& i_Label, DecorType i_Type)
{
    return "SelectedIndex" + i_Label + ToString(i_Type);
}

int DecorManager::SelectedIndex(const std::string& i_Label, DecorType i_Type)
{
    return Engine::Prefs::GetInt(SelectedIndexKey(i_Label, i_Type), -1);
}

} // namespace Restaurant::Meta
