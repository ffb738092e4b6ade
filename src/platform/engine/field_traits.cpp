/*
 * Converts field values between scene JSON, console text and C++ types, throwing FieldError with a
 * bare reason when the input does not fit. Scalars go through small strict readers, and a float
 * from either source is narrowed by floatFromDouble. References start from a RefResolver:
 * targetFromJson or targetFromText finds an Object, then asGameObject or componentOf turns it into
 * what the field holds. bindingFromJson joins these steps to fill a Binding from a target, a
 * component and a handler. Results go to the return value or to the caller's out parameters; the
 * functions keep no state between calls.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/json_file.hpp"
#include "platform/engine/schema.hpp"
#include "platform/engine/text_clip.hpp"

namespace hb::fields {

using nlohmann::json;

namespace {
// Does not return, so a reader may use the value on the line after its check.
[[noreturn]] void wrongType(const char* expected, const json& j) {
    throw FieldError(std::string("expected ") + expected + ", got " + jsonTypeName(j));
}
std::string trim(const std::string& t) {
    size_t a = t.find_first_not_of(" \t\r\n"), b = t.find_last_not_of(" \t\r\n");
    // Text of blanks only gives npos, which has to be caught because substr throws for a start
    // past the end. For " 12 " a is 1 and b is 2, so two characters are kept.
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}
} // namespace

bool boolFromJson(const json& j) {
    if (!j.is_boolean()) wrongType("a boolean", j);
    return j.get<bool>();
}

int intFromJson(const json& j) {
    // A number written as 3.0 is stored as floating point, so it is refused here although its
    // value is whole.
    if (!j.is_number_integer()) wrongType("an integer", j);
    const int64_t v = j.get<int64_t>();
    // Compared in 64 bits, before the cast: 3000000000 fits int64_t but not a 32-bit int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw FieldError("integer out of range");
    return static_cast<int>(v);
}

double numberFromJson(const json& j) {
    if (!j.is_number()) wrongType("a number", j);
    return j.get<double>();
}

// JSON and text both end here, so 1e39 is refused from either: it is a finite double but lies
// above the largest float, about 3.4e38.
float floatFromDouble(double d) {
    // Checked before the cast: a double beyond the float range does not convert at all.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw FieldError("the number " + formatDouble(d) + " is too large for a float");
    return static_cast<float>(d);
}

float floatFromJson(const json& j) { return floatFromDouble(numberFromJson(j)); }

float floatFromText(const std::string& t) { return floatFromDouble(numberFromText(t)); }

std::string stringFromJson(const json& j) {
    if (!j.is_string()) wrongType("a string", j);
    return j.get<std::string>();
}

void floatsFromJson(const json& j, float* out, int n) {
    if (!j.is_array() || j.size() != static_cast<size_t>(n))
        throw FieldError("expected an array of " + std::to_string(n) + " numbers, got " + jsonTypeName(j));
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) throw FieldError("item " + std::to_string(i) + ": expected a number");
        try {
            out[i] = floatFromJson(j[i]);
        } catch (const FieldError& e) {
            // A number too large for a float is refused inside floatFromJson, which does not know
            // the index; it is put in front here, as in "item 1: the number 1e+39 is too large for
            // a float".
            throw FieldError("item " + std::to_string(i) + ": " + e.what());
        }
    }
}

size_t arraySize(const json& j) {
    if (!j.is_array()) wrongType("an array", j);
    return j.size();
}

const json& arrayItem(const json& j, size_t i) { return j[i]; }

bool boolFromText(const std::string& t) {
    const std::string s = trim(t);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw FieldError("expected true or false, got '" + clipEcho(s) + "'");
}

int intFromText(const std::string& t) {
    const std::string s = trim(t);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared too: "12abc" and "2.5" are refused. It takes no leading '+' either.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        throw FieldError("expected an integer, got '" + clipEcho(s) + "'");
    return v;
}

double numberFromText(const std::string& t) {
    const std::string s = trim(t);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reads "inf" and "nan" as numbers; isfinite keeps them out of the fields.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v))
        throw FieldError("expected a number, got '" + clipEcho(s) + "'");
    return v;
}

void floatsFromText(const std::string& t, float* out, int n) {
    std::string s = t;
    // Separators and brackets become blanks, so "(1, 2, 3)", "[1 2 3]" and "1,2,3" give the same
    // three tokens.
    for (char& c : s)
        if (c == ',' || c == '(' || c == ')' || c == '[' || c == ']') c = ' ';
    std::istringstream in(s);
    std::string tok;
    float parsed[4] = {};
    int i = 0;
    while (in >> tok) {
        // The test against 4 guards the parsed buffer, whatever n the caller passes.
        if (i >= n || i >= 4) throw FieldError("expected " + std::to_string(n) + " numbers, got more");
        parsed[i++] = floatFromText(tok);
    }
    if (i != n) throw FieldError("expected " + std::to_string(n) + " numbers, got " + std::to_string(i));
    // Written only once all are good: a refused value leaves the old one whole.
    for (int k = 0; k < n; ++k) out[k] = parsed[k];
}

std::string formatFloat(float f) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f prints as 0.1 rather than a long tail of digits.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, p) : std::string("nan");
}

std::string formatDouble(double d) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, p) : std::string("nan");
}

std::string floatsToText(const float* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + formatFloat(v[i]);
    return s;
}

GameObject* asGameObject(Object* target) {
    if (!target) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(target)) return g;
    // A component stands for the object that owns it, so an id of either kind can fill an object
    // field.
    if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    return nullptr;
}

Object* targetFromJson(const json& j, const RefResolver& r, std::string& name) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) wrongType("an id (string) or null", j);
    // Handed back before the lookup, so that a caller can still quote the id when a later step
    // fails. With JSON null it stays as the caller set it.
    name = j.get<std::string>();
    if (name.empty()) return nullptr;
    Object* o = r.resolve(name);
    if (!o) throw FieldError("no object or component has the id '" + clipEcho(name) + "'");
    return o;
}

Object* targetFromText(const std::string& t, const RefResolver& r) {
    const std::string s = trim(t);
    // "null" is what refText prints for no object, so printed text can be given back to clear a
    // reference.
    if (s.empty() || s == "null") return nullptr;
    Object* o = r.resolve(s);
    if (!o) throw FieldError("no object at '" + clipEcho(s) + "'");
    return o;
}

Component* componentOf(Object* target, bool (*is)(const Component&)) {
    // A target that is itself a component is tested alone: its siblings are not searched when it
    // has the wrong type. A null target fails both casts and gives null.
    if (auto* c = dynamic_cast<Component*>(target)) return is(*c) ? c : nullptr;
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        // The first match in the object's component order wins; destroyed components can still be
        // in the list, so they are passed over.
        for (auto& c : g->components())
            if (!c->destroyed() && is(*c)) return c.get();
    }
    return nullptr;
}

GameObject* ownerOf(const Component* c) { return c ? &c->gameObject() : nullptr; }

std::string pathOf(const GameObject* go) {
    std::string path;
    // Walks from the object up to its root and puts each name in front: Play under Menu gives
    // "/Play", then "/Menu/Play". A null object gives an empty path.
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path;
}

std::string refText(const GameObject* go) { return go && go->alive() ? pathOf(go) : "null"; }

void bindingFromJson(Binding& b, const json& j, const RefResolver& r) {
    if (!j.is_object()) wrongType("a binding object {target, component, handler, arg}", j);
    // Unknown keys are refused, so a misspelt "arg" is reported instead of silently leaving the
    // binding without its argument.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "handler" && it.key() != "arg")
            throw FieldError("unknown key '" + clipEcho(it.key()) + "' in a binding");
    if (!j.contains("target") || !j.contains("handler"))
        throw FieldError("a binding needs \"target\" and \"handler\"");
    std::string name;
    Object* target = targetFromJson(j["target"], r, name);
    if (!target) throw FieldError("a binding needs a target");
    Component* c = nullptr;
    if (j.contains("component")) {
        const std::string typeName = stringFromJson(j["component"]);
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) throw FieldError("unknown component '" + clipEcho(typeName) + "'");
        // With "component" given, the target may be an object, which is searched, or a component,
        // which must itself be of that type.
        c = componentOf(target, type->isInstance);
        if (!c) throw FieldError("'" + clipEcho(name) + "' has no component " + typeName);
    } else {
        // Without "component" nothing says which of an object's components is meant, so the target
        // has to be a component.
        c = dynamic_cast<Component*>(target);
        if (!c) throw FieldError("a binding to an object needs \"component\"");
    }
    const std::string handlerName = stringFromJson(j["handler"]);
    const HandlerInfo* h = c->type() ? c->type()->handler(handlerName) : nullptr;
    if (!h) throw FieldError((c->type() ? c->type()->name : std::string("component")) + " has no handler '" + clipEcho(handlerName) + "'");
    b.target = Ref<Component>(c);
    b.handler = h;
    // A binding read over an earlier one must not keep the old constant when the new data has no
    // "arg".
    b.constant.reset();
    if (j.contains("arg")) {
        const json& a = j["arg"];
        Value v;
        // is_number is true for integers as well, so the integer test comes before it: 3 becomes
        // an int and 3.5 a float.
        if (a.is_boolean()) v = a.get<bool>();
        else if (a.is_number_integer()) v = static_cast<int>(a.get<int64_t>());
        else if (a.is_number()) v = floatFromJson(a);
        else if (a.is_string()) v = a.get<std::string>();
        else throw FieldError("a binding's arg is a boolean, a number or a string");
        bool ok = true;
        Value n = detail::normalizeArg(h->arg, v, ok);
        // A handler of kind None refuses any "arg", whatever normalizeArg reported.
        if (!ok || h->arg == ArgKind::None)
            throw FieldError("handler '" + clipEcho(handlerName) + "' does not take an argument of this type");
        b.constant = n;
    }
}

std::string bindingText(const Binding& b) {
    // Past this check type() is used without a test: bindingFromJson finds the handler through the
    // component's type, so a binding it filled has one. The result reads like "/Menu/Play
    // Door.open".
    if (!b.target || !b.handler) return "null";
    return pathOf(&b.target->gameObject()) + " " + b.target->type()->name + "." + b.handler->name;
}

void listFromTextRefused() { throw FieldError("lists cannot be set from text"); }

void rethrowInItem(size_t i, const std::exception& e) {
    // Nested lists add one prefix per level, as in "item 2: item 0: expected a number, got
    // string". Whatever was caught leaves as a FieldError.
    throw FieldError("item " + std::to_string(i) + ": " + e.what());
}

} // namespace hb::fields

namespace hb {
void FieldTraits<Binding>::fromText(Binding&, const std::string&, const RefResolver&) {
    throw FieldError("bindings cannot be set from text");
}

std::string valueToText(const Value& v) {
    // Each alternative needs its own overload, or an implicit conversion may step in: without the
    // bool one, true would go to the int overload and print as 1.
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fields::formatFloat(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Ref<GameObject>& g) const { return fields::refText(g.get()); }
    };
    return std::visit(V{}, v);
}
} // namespace hb
