/*
 * Looks up component classes and their fields, handlers and messages by name, and carries a
 * control's press to the handler it is bound to. The registry owns the type records and indexes
 * them by scene name and by C++ type. Binding::invoke picks the value to pass, normalizeArg fits
 * it to the kind the handler declares, and only a value that fits reaches the call.
 */
#include "platform/engine/schema.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/game_object.hpp"

namespace hb {

namespace {
template <class L> const HandlerInfo* findIn(const L& list, const std::string& n) {
    for (auto& h : list)
        if (h.name == n) return &h;
    return nullptr;
}
} // namespace

const FieldAccess* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f->name() == n) return f.get();
    return nullptr;
}
const HandlerInfo* TypeInfo::handler(const std::string& n) const { return findIn(handlers, n); }
const HandlerInfo* TypeInfo::message(const std::string& n) const { return findIn(messages, n); }

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::findCpp(std::type_index t) const {
    auto it = byCpp_.find(t);
    return it == byCpp_.end() ? nullptr : it->second;
}

// The raw pointer is taken first because the move empties info. Both maps point into records owned
// by types_, whose addresses stay put when the vector grows.
TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    TypeInfo* raw = info.get();
    byName_[raw->name] = raw;
    byCpp_[raw->cppType] = raw;
    types_.push_back(std::move(info));
    return *raw;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    return out;
}

// An int widens to a float parameter (3 becomes 3.0f), but a float given for an int is refused. A
// handler without a parameter accepts and drops whatever was passed.
Value detail::normalizeArg(ArgKind kind, const Value& v, bool& ok) {
    ok = true;
    switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Bool:
        if (std::holds_alternative<bool>(v)) return v;
        break;
    case ArgKind::Int:
        if (std::holds_alternative<int>(v)) return v;
        break;
    case ArgKind::Float:
        if (std::holds_alternative<float>(v)) return v;
        if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
        break;
    case ArgKind::String:
        if (std::holds_alternative<std::string>(v)) return v;
        break;
    case ArgKind::Object:
        if (std::holds_alternative<Ref<GameObject>>(v)) return v;
        break;
    }
    if (std::holds_alternative<std::monostate>(v)) { // no argument: the type's zero
        switch (kind) {
        case ArgKind::Bool: return false;
        case ArgKind::Int: return 0;
        case ArgKind::Float: return 0.0f;
        case ArgKind::String: return std::string();
        default: return Ref<GameObject>();
        }
    }
    ok = false;
    return {};
}

void Binding::invoke(const Value& controlValue) const {
    Component* c = target.get();
    if (!c || !handler) {
        logLine("a control's handler target is gone; the press was ignored");
        return;
    }
    bool ok = true;
    // A bound constant wins over the control's own value. With neither, the empty value becomes
    // the parameter type's zero.
    Value v = detail::normalizeArg(handler->arg, constant ? *constant : controlValue, ok);
    if (!ok) {
        logLine("handler " + handler->name + " got an argument of the wrong type; ignored");
        return;
    }
    guardedCall(*c, [&] { handler->call(*c, v); });
}

} // namespace hb
