// The designers' shortcut: every restaurant, patch and slot marked as bought in the save.
#pragma once

namespace Restaurant::App {

// Writes 0 (bought) under the stored price of every restaurant, floor patch and slot of
// the content; returns how many keys were written, or -1 when the content is unreadable.
int UnlockAll();

} // namespace Restaurant::App
