#pragma once

namespace hb {

class Console;
class TypeRegistry;

// ReviewDialog and TransientNotice (the screens the services put up).
void registerServiceTypes(TypeRegistry& registry);

// `services`: prints every web page asked for ("page ADDRESS") and the last shared text
// ("shared TEXT"). `review`: prints the review service's state; `review fail` makes
// later requests fail, `review ok` lets them succeed, `review close` closes the dialog.
void registerServiceCommands(Console& console);

} // namespace hb
