// The template registry: builders and decorations by name.
#include "game/data/TemplateLibrary.h"

#include "engine/core/Log.h"

#include <map>

namespace Restaurant::Data {
namespace {
// Keeps one registry of object builders by name, reached through Entries by every method of the
// library. Register sets a name's builder and Decorate appends steps, in either order, since both
// create the entry when it is absent. Get bundles the builder and its steps into one template. The
// scene's reset hook empties the registry, so names must be registered again after a reset.
struct Entry {
    TemplateLibrary::Builder Build;
    std::vector<TemplateLibrary::Builder> Decorations;
};

// The map is created on first use, so the order in which callers start up does not matter.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries()
{
    static std::map<std::string, Entry, std::less<>> s_Entries;
    // Each world registers its templates as it is built; its teardown forgets them.
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { s_Entries.clear(); });
        return true;
    }();
    (void)s_Hooked;
    return s_Entries;
}
} // namespace

void TemplateLibrary::Register(std::string_view i_Name, Builder i_Builder)
{
    if (i_Name.empty() || !i_Builder) {
        Engine::Log::Error("template library: refused a template without a name or a builder ('{}')", i_Name);
        return;
    }
    // Replaces the builder only; decorations already added to the name stay.
    Entries()[std::string(i_Name)].Build = std::move(i_Builder);
}

void TemplateLibrary::Decorate(std::string_view i_Name, Builder i_Decorator)
{
    if (i_Name.empty() || !i_Decorator) {
        Engine::Log::Error("template library: refused a decoration without a name or a step ('{}')", i_Name);
        return;
    }
    // This may create an entry without a builder, which Has, Get and Names treat as absent until
    // Register supplies one.
    Entries()[std::string(i_Name)].Decorations.push_back(std::move(i_Decorator));
}

bool TemplateLibrary::Has(std::string_view i_Name)
{
    const auto it = Entries().find(i_Name);
    return it != Entries().end() && it->second.Build;
}

std::optional<Engine::Template> TemplateLibrary::Get(std::string_view i_Name)
{
    const auto it = Entries().find(i_Name);
    if (it == Entries().end() || !it->second.Build) return std::nullopt;
    // A copy of the entry: later registrations do not change templates already handed out.
    Entry entry = it->second;
    // The function owns its copy of the entry, so a template already handed out still builds after
    // Clear has emptied the registry.
    return Engine::Template{std::string(i_Name), [entry = std::move(entry)](Engine::GameObject& i_Root) {
                                entry.Build(i_Root);
                                for (const auto& decorate : entry.Decorations) decorate(i_Root);
                            }};
}

std::vector<std::string> TemplateLibrary::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        if (entry.Build) names.push_back(name);
    return names;
}

void TemplateLibrary::Clear() { Entries().clear(); }

} // namespace Restaurant::Data
