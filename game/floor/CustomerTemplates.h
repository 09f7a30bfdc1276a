// Builders of the customer-side templates: the customers (normal and VIP looks), the
// customer table with its seats, and the VIP's briefcase. The scene builder registers
// them with the pools (Customer_, VipCustomer_, CustomerTable) and resources ("Briefcase").
#pragma once

#include "engine/core/Scene.h"
#include "engine/graphics/Color.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Floor {

// Looks of the normal customers; i_Look picks one of CustomerLookCount (wrapping).
inline constexpr int CustomerLookCount = 4;
Engine::Template CustomerTemplate(int i_Look);
// Every normal look, for the Customer_ pool's template list.
std::vector<Engine::Template> CustomerTemplates();

// VIP looks (gold or purple suit, a crown); i_Look picks one of VipCustomerLookCount.
inline constexpr int VipCustomerLookCount = 2;
Engine::Template VipCustomerTemplate(int i_Look);
std::vector<Engine::Template> VipCustomerTemplates();

// Adds the seat components to a customer table structure (the names of
// ProgressionTemplates): on every child "Seat<N>", a CustomerSystem wired to its named
// children, a box trigger volume on its TableTrigger and the Trigger relay to the seat.
// Seats that already carry a CustomerSystem are left alone.
void DecorateCustomerTable(Engine::GameObject& i_Table);
// A customer table with 2 or 4 seats (other counts are taken as 2, with a log line),
// decorated. Every seat object sits at the table's origin, turned to its side; its
// chair, holder, trigger, card and bubble carry the offsets.
Engine::Template CustomerTableTemplate(int i_Seats);
// The table top's full size in world units, for the navigation obstacle under it.
glm::vec3 CustomerTableSize(int i_Seats);

// The VIP's dropped bag, instantiated (not pooled) as the resource "Briefcase".
Engine::Template BriefcaseTemplate();

// Registers in the template library: "Customer_" and its looks "Customer_0".."Customer_3",
// "VipCustomer_" and "VipCustomer_0", "VipCustomer_1", "CustomerTable4", "Briefcase";
// and decorates "CustomerTable" with DecorateCustomerTable.
void RegisterCustomerTemplates();

// Names of the customer skin materials, for the unit manager's skin list.
std::vector<std::string> CustomerSkinNames();
// The colour of a skin material: one of CustomerSkinNames, or "#RRGGBB". Nothing for others.
std::optional<Engine::Color> SkinColor(std::string_view i_Name);

} // namespace Restaurant::Floor
