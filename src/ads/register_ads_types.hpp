#pragma once

namespace hb {

class TypeRegistry;
class Console;

// The offers, banner and interstitial, the roadside economy, and the advertising
// network's own on-screen pieces.
void registerAdsTypes(TypeRegistry& registry);
void registerAdsCommands(Console& console);

} // namespace hb
