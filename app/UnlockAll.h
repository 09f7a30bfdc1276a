// The designers' shortcut: every restaurant, patch, slot and reception desk marked as bought.
#pragma once

namespace Restaurant::App {

// Writes 0 (bought) under the stored price of every restaurant, floor patch, slot and
// reception desk of the content; returns how many keys were written, or -1 when the
// content is unreadable.
int UnlockAll();

} // namespace Restaurant::App
