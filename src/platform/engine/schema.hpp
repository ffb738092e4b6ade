#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/field_traits.hpp"
#include "platform/engine/value.hpp"

namespace hb {

class GameObject;


// Turns a reference text (a scene id in files, an object path on the console) into
// the object or component it names; null when nothing has that name.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    virtual Object* resolve(const std::string& name) const = 0;
};

// Reads and writes one scene field of a component, without knowing its type.
class FieldAccess {
  public:
    FieldAccess(std::string name, std::string typeName)
        : name_(std::move(name)), typeName_(std::move(typeName)) {}
    virtual ~FieldAccess() = default;
    const std::string& name() const { return name_; }
    const std::string& typeName() const { return typeName_; }
    virtual void fromJson(Component& c, const nlohmann::json& j, const RefResolver& r) const = 0;
    virtual void fromText(Component& c, const std::string& text, const RefResolver& r) const = 0;
    virtual std::string toText(const Component& c) const = 0;

  private:
    std::string name_;
    std::string typeName_;
};

enum class ArgKind { None, Bool, Int, Float, String, Object };

// A public handler or a message receiver of a component class.
struct HandlerInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

// A control's binding to a handler: target component, handler, optional constant.
// Without a constant the control passes its own value (a slider's, a toggle's).
struct Binding {
    Ref<Component> target;
    const HandlerInfo* handler = nullptr;
    std::optional<Value> constant;
    void invoke(const Value& controlValue = {}) const;
};
using Bindings = std::vector<Binding>;

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    bool (*isInstance)(const Component&) = nullptr;
    std::vector<std::unique_ptr<FieldAccess>> fields;
    std::vector<HandlerInfo> handlers;
    std::vector<HandlerInfo> messages;
    // Which per-frame calls the class overrides: the frame loop skips the others.
    bool hasFixedUpdate = true, hasUpdate = true, hasLateUpdate = true;
    // Whether it hears onWillRender: a frame that draws nothing may skip culling for classes
    // that do not.
    bool hasWillRender = true;
    // Whether it hears onTriggerStay: a body lying in a trigger has its stays every step.
    bool hasTriggerStay = true;

    const FieldAccess* field(const std::string& n) const;
    const HandlerInfo* handler(const std::string& n) const;
    const HandlerInfo* message(const std::string& n) const;
};

namespace detail {
Value normalizeArg(ArgKind kind, const Value& v, bool& ok);
template <class A> constexpr ArgKind argKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, Ref<GameObject>>) return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "handler arguments are bool, int, float, string or Ref<GameObject>");
}
template <class A> std::decay_t<A> argFrom(const Value& v) {
    using D = std::decay_t<A>;
    if (auto p = std::get_if<D>(&v)) return *p;
    if constexpr (std::is_same_v<D, float>)
        if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return D{};
}
} // namespace detail

template <class V> struct FieldTraits; // specialised in field_traits.hpp

// A condition a field's value must meet. A value that breaks it is refused where it is
// given (the scene file, the console), and the field keeps what it had.
template <class V> struct FieldRule {
    bool (*holds)(const V&);
    const char* what; // completes "must be ..."
};
namespace rules {
inline constexpr FieldRule<float> positive{[](const float& v) { return v > 0.0f; }, "more than 0"};
} // namespace rules

// The per-class description of scene fields, handlers and messages:
//   static void describe(Schema<Truck>& s) { s.field("mass", &Truck::mass); ... }
template <class C> class Schema {
  public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    template <class B, class V> Schema& field(const char* name, V B::*member);
    template <class B, class V>
    Schema& field(const char* name, V B::*member, const FieldRule<V>& rule);

    template <class B> Schema& handler(const char* name, void (B::*fn)()) {
        return add(info_.handlers, name, fn);
    }
    template <class B, class A> Schema& handler(const char* name, void (B::*fn)(A)) {
        return add(info_.handlers, name, fn);
    }
    template <class B> Schema& message(const char* name, void (B::*fn)()) {
        return add(info_.messages, name, fn);
    }
    template <class B, class A> Schema& message(const char* name, void (B::*fn)(A)) {
        return add(info_.messages, name, fn);
    }

  private:
    template <class B> Schema& add(std::vector<HandlerInfo>& list, const char* name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, C>);
        list.push_back({name, ArgKind::None, [fn](Component& c, const Value&) {
                            (static_cast<C&>(c).*fn)();
                        }});
        return *this;
    }
    template <class B, class A>
    Schema& add(std::vector<HandlerInfo>& list, const char* name, void (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, C>);
        list.push_back({name, detail::argKindOf<A>(), [fn](Component& c, const Value& v) {
                            (static_cast<C&>(c).*fn)(detail::argFrom<A>(v));
                        }});
        return *this;
    }
    TypeInfo& info_;
};

// Every component class the scene files may name.
class TypeRegistry {
  public:
    static TypeRegistry& instance();

    template <class T> TypeInfo& add(const std::string& name) {
        if (auto* existing = findCpp(typeid(T))) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->cppType = typeid(T);
        if constexpr (!std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // A class that declares none of these inherits Component's empty one, whose
        // member pointer type names Component.
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        info->hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        info->hasWillRender =
            !std::is_same_v<decltype(&T::onWillRender), void (Component::*)(Camera&)>;
        info->hasTriggerStay =
            !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>;
        Schema<T> s(*info);
        T::describe(s);
        return insert(std::move(info));
    }
    const TypeInfo* find(const std::string& name) const;
    TypeInfo* findCpp(std::type_index t) const;
    template <class T> const TypeInfo& of() {
        if (auto* i = findCpp(typeid(T))) return *i;
        return add<T>(typeid(T).name());
    }
    std::vector<std::string> names() const;

  private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byCpp_;
};



template <class C>
template <class B, class V>
Schema<C>& Schema<C>::field(const char* name, V B::*member) {
    return field(name, member, FieldRule<V>{nullptr, nullptr});
}

template <class C>
template <class B, class V>
Schema<C>& Schema<C>::field(const char* name, V B::*member, const FieldRule<V>& rule) {
    static_assert(std::is_base_of_v<B, C>);
    struct Access final : FieldAccess {
        V B::*m;
        FieldRule<V> rule;
        Access(const char* n, V B::*mm, const FieldRule<V>& r)
            : FieldAccess(n, FieldTraits<V>::name()), m(mm), rule(r) {}
        V& ref(Component& c) const { return static_cast<C&>(c).*m; }
        // Parsed aside and checked first: a refused value leaves the field as it was.
        void store(Component& c, V&& v) const {
            if (rule.holds && !rule.holds(v))
                throw FieldError(std::string("must be ") + rule.what + ", got " + FieldTraits<V>::toText(v));
            ref(c) = std::move(v);
        }
        void fromJson(Component& c, const nlohmann::json& j, const RefResolver& r) const override {
            V v = ref(c);
            FieldTraits<V>::fromJson(v, j, r);
            store(c, std::move(v));
        }
        void fromText(Component& c, const std::string& t, const RefResolver& r) const override {
            V v = ref(c);
            FieldTraits<V>::fromText(v, t, r);
            store(c, std::move(v));
        }
        std::string toText(const Component& c) const override {
            return FieldTraits<V>::toText(static_cast<const C&>(c).*m);
        }
    };
    info_.fields.push_back(std::make_unique<Access>(name, member, rule));
    return *this;
}

} // namespace hb
