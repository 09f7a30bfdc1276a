// Named builders of object trees: what the pools and the scene instantiate. Each folder
// registers the templates it owns; a template may be decorated by another folder (the
// floor adds its seats' components to the customer table structure built here).
#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

class TemplateLibrary {
public:
    using Builder = std::function<void(Engine::GameObject& i_Root)>;

    // Registers (or replaces) the builder of a name. An empty name or builder is refused
    // with a log line.
    static void Register(std::string_view i_Name, Builder i_Builder);
    // Adds a step that runs after the name's builder, in the order added; a decoration
    // waits for its builder if that is registered later.
    static void Decorate(std::string_view i_Name, Builder i_Decorator);
    // Whether the name has a builder.
    static bool Has(std::string_view i_Name);
    // A template that runs the builder then the decorations; nothing for an unknown name.
    static std::optional<Engine::Template> Get(std::string_view i_Name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    // Forgets every builder and decoration.
    static void Clear();
};

} // namespace Restaurant::Data
