/*
 * Gives each supported field type one set of static functions, name, fromJson, fromText and
 * toText, so that generic code can handle a field knowing only its C++ type. The scalar, vector
 * and binding traits are thin and pass the work to the functions in fields. The Ref and list
 * templates hold logic of their own, because it depends on the component or element type. A list
 * calls the traits of its elements, so lists of any supported element, even of lists, follow the
 * same path. Input that does not fit ends in a FieldError.
 */
#pragma once
// How each field type is read from scene JSON, read and written as console text.
// JSON access stays in field_traits.cpp so that component files need only json_fwd.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ref.hpp"
#include "platform/engine/text_clip.hpp"

namespace hb {

// A fault in configuration data; `what` is the bare reason, the loader adds where.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Names alone are enough for the declarations here, but FieldTraits<Ref<T>> casts between
// Component and T, so code that uses it must have both classes in full.
class GameObject;
class Component;
class RefResolver;
struct Binding;

namespace fields {
// The JSON readers convert nothing between kinds: 1 is not a boolean and "5" is not an integer.
bool boolFromJson(const nlohmann::json& j);
int intFromJson(const nlohmann::json& j);
double numberFromJson(const nlohmann::json& j);
// A double as a float; refused (FieldError) unless it stays finite once narrowed.
float floatFromDouble(double d);
float floatFromJson(const nlohmann::json& j);
std::string stringFromJson(const nlohmann::json& j);
// Needs an array of exactly n numbers, and room for n floats at out.
void floatsFromJson(const nlohmann::json& j, float* out, int n);
size_t arraySize(const nlohmann::json& j); // throws unless an array
// Does no range check: i must be below what arraySize returned for the same value.
const nlohmann::json& arrayItem(const nlohmann::json& j, size_t i);

// Takes true, 1, false or 0 in lower case, with blanks around them ignored.
bool boolFromText(const std::string& t);
int intFromText(const std::string& t);
double numberFromText(const std::string& t);
float floatFromText(const std::string& t);
// Handles at most 4 numbers, and n must match the count in the text exactly; out is left untouched
// on failure.
void floatsFromText(const std::string& t, float* out, int n);
// Joins with single blanks, a form that floatsFromText reads back.
std::string floatsToText(const float* v, int n);
std::string formatFloat(float f);
std::string formatDouble(double d);

// A reference given by name: the object it names (components name their object).
GameObject* objectFromName(const std::string& name, const RefResolver& r);
// Null and the empty string mean no target and return null; an id that resolves to nothing throws.
// `name` receives the id for use in later messages.
Object* targetFromJson(const nlohmann::json& j, const RefResolver& r, std::string& name);
Object* targetFromText(const std::string& t, const RefResolver& r);
// Returns null when nothing matches; whether that is an error is left to the caller.
Component* componentOf(Object* target, bool (*is)(const Component&));
GameObject* asGameObject(Object* target);
std::string pathOf(const GameObject* go);
// Prints "null" for an object that is missing or no longer alive, so a stale reference never shows
// a path.
std::string refText(const GameObject* go);
GameObject* ownerOf(const Component* c);

void bindingFromJson(Binding& b, const nlohmann::json& j, const RefResolver& r);
std::string bindingText(const Binding& b);
} // namespace fields

// Declared without a body on purpose of the specialisations below: a field of a type that has none
// fails to compile.
template <class V> struct FieldTraits;

template <> struct FieldTraits<bool> {
    static const char* name() { return "bool"; }
    static void fromJson(bool& v, const nlohmann::json& j, const RefResolver&) { v = fields::boolFromJson(j); }
    static void fromText(bool& v, const std::string& t, const RefResolver&) { v = fields::boolFromText(t); }
    static std::string toText(bool v) { return v ? "true" : "false"; }
};

template <> struct FieldTraits<int> {
    static const char* name() { return "int"; }
    static void fromJson(int& v, const nlohmann::json& j, const RefResolver&) { v = fields::intFromJson(j); }
    static void fromText(int& v, const std::string& t, const RefResolver&) { v = fields::intFromText(t); }
    static std::string toText(int v) { return std::to_string(v); }
};

template <> struct FieldTraits<float> {
    static const char* name() { return "float"; }
    static void fromJson(float& v, const nlohmann::json& j, const RefResolver&) { v = fields::floatFromJson(j); }
    static void fromText(float& v, const std::string& t, const RefResolver&) { v = fields::floatFromText(t); }
    static std::string toText(float v) { return fields::formatFloat(v); }
};

template <> struct FieldTraits<double> {
    static const char* name() { return "double"; }
    static void fromJson(double& v, const nlohmann::json& j, const RefResolver&) { v = fields::numberFromJson(j); }
    static void fromText(double& v, const std::string& t, const RefResolver&) { v = fields::numberFromText(t); }
    static std::string toText(double v) { return fields::formatDouble(v); }
};

template <> struct FieldTraits<std::string> {
    static const char* name() { return "string"; }
    static void fromJson(std::string& v, const nlohmann::json& j, const RefResolver&) { v = fields::stringFromJson(j); }
    // Taken as it stands, without trimming, so blanks at either end become part of the value.
    static void fromText(std::string& v, const std::string& t, const RefResolver&) { v = t; }
    static std::string toText(const std::string& v) { return v; }
};

// &v[0] is passed as a plain array of N floats, which works because glm keeps a vector's
// components side by side. N may not exceed 4, the most floatsFromText can hold.
template <int N> struct FloatVecTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static const char* name() { return N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4"; }
    static void fromJson(V& v, const nlohmann::json& j, const RefResolver&) { fields::floatsFromJson(j, &v[0], N); }
    static void fromText(V& v, const std::string& t, const RefResolver&) { fields::floatsFromText(t, &v[0], N); }
    static std::string toText(const V& v) { return fields::floatsToText(&v[0], N); }
};
template <> struct FieldTraits<glm::vec2> : FloatVecTraits<2> {};
template <> struct FieldTraits<glm::vec3> : FloatVecTraits<3> {};
template <> struct FieldTraits<glm::vec4> : FloatVecTraits<4> {};

template <> struct FieldTraits<Ref<GameObject>> {
    static const char* name() { return "object"; }
    static void fromJson(Ref<GameObject>& v, const nlohmann::json& j, const RefResolver& r) {
        std::string n;
        // The id in n is not needed: asGameObject accepts objects and components alike, so no
        // later step has to quote it.
        v = Ref<GameObject>(fields::asGameObject(fields::targetFromJson(j, r, n)));
    }
    static void fromText(Ref<GameObject>& v, const std::string& t, const RefResolver& r) {
        v = Ref<GameObject>(fields::asGameObject(fields::targetFromText(t, r)));
    }
    static std::string toText(const Ref<GameObject>& v) { return fields::refText(v.get()); }
};

// Covers references to component types; Ref<GameObject> has its own full specialisation above,
// which the compiler prefers.
template <class T> struct FieldTraits<Ref<T>> {
    // The cast also accepts classes derived from T, so a field of a base type can hold any of
    // them.
    static bool is(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
    static const char* name() { return "component"; }
    static T* pick(Object* target, const std::string& name) {
        // No target is a valid value that clears the reference; only a target without a fitting
        // component is an error.
        if (!target) return nullptr;
        Component* c = fields::componentOf(target, &is);
        if (!c) throw FieldError("'" + clipEcho(name) + "' has no component of the needed type");
        // componentOf returned it only after `is` had confirmed the type, so no second
        // dynamic_cast is needed.
        return static_cast<T*>(c);
    }
    static void fromJson(Ref<T>& v, const nlohmann::json& j, const RefResolver& r) {
        std::string n;
        Object* t = fields::targetFromJson(j, r, n);
        // pick throws before the assignment, so a refused value leaves the old reference in place.
        v = Ref<T>(pick(t, n));
    }
    static void fromText(Ref<T>& v, const std::string& t, const RefResolver& r) {
        v = Ref<T>(pick(fields::targetFromText(t, r), t));
    }
    static std::string toText(const Ref<T>& v) {
        // Shows the path of the owning object, not the component, so two components on one object
        // print alike.
        return v ? fields::refText(fields::ownerOf(v.get())) : "null";
    }
};

template <> struct FieldTraits<Binding> {
    static const char* name() { return "binding"; }
    static void fromJson(Binding& v, const nlohmann::json& j, const RefResolver& r) { fields::bindingFromJson(v, j, r); }
    static void fromText(Binding&, const std::string&, const RefResolver&);
    static std::string toText(const Binding& v) { return fields::bindingText(v); }
};

template <class X> struct FieldTraits<std::vector<X>> {
    static const char* name() { return "list"; }
    static void fromJson(std::vector<X>& v, const nlohmann::json& j, const RefResolver& r);
    static void fromText(std::vector<X>&, const std::string&, const RefResolver&);
    static std::string toText(const std::vector<X>& v) {
        std::string s = "[";
        // Gives "[1, 2, 3]" for three ints and "[]" for an empty list. This is for display only,
        // as fromText refuses lists.
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldTraits<X>::toText(v[i]);
        return s + "]";
    }
};

namespace fields {
// Declared ahead of the two bodies below, which call these by qualified name and so need to see
// them first.
[[noreturn]] void listFromTextRefused();
[[noreturn]] void rethrowInItem(size_t i, const std::exception& e);
} // namespace fields

template <class X>
void FieldTraits<std::vector<X>>::fromJson(std::vector<X>& v, const nlohmann::json& j, const RefResolver& r) {
    const size_t n = fields::arraySize(j);
    // Filled apart from v, so that a bad item leaves the old list whole. X needs a default
    // constructor, and out[i] must bind to X&, which rules out std::vector<bool>.
    std::vector<X> out(n);
    for (size_t i = 0; i < n; ++i) {
        try {
            FieldTraits<X>::fromJson(out[i], fields::arrayItem(j, i), r);
        } catch (const std::exception& e) {
            // Adds the index that the element's own reader cannot know. Being noreturn, it ends
            // the loop at the first bad item.
            fields::rethrowInItem(i, e);
        }
    }
    v = std::move(out);
}

template <class X>
void FieldTraits<std::vector<X>>::fromText(std::vector<X>&, const std::string&, const RefResolver&) {
    fields::listFromTextRefused();
}

} // namespace hb
