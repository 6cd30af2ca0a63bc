#pragma once
// An untyped, immutable payload: a boxed number, flag, enumeration value, text or any value, or a
// reference to a scene object. Copies share the value; assigning a new Boxed never changes another.
//
//   Boxed b = 3;  b.Get<int>() -> 3      b.Get<float>() -> nothing, an error logged
//   Boxed e = LoseType::Stuck;  e.Get<LoseType>(), e.Get<int>() (enumerations read as integers too)
//   Boxed o = someComponent;  o.GetObject<Button>() -> null once the object is destroyed
//   b.Value<int>(fallback)   the value, or fallback when absent or of another type
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace Zarvo {

class Boxed {
public:
    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(const char* text) : Boxed(std::string(text ? text : "")) {}
    template <class T, class D = std::decay_t<T>,
              class = std::enable_if_t<!std::is_same_v<D, Boxed> && !std::is_same_v<D, std::nullptr_t>>>
    Boxed(T&& value) {
        if constexpr (std::is_pointer_v<D> &&
                      std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
            if (value)
                m_Holder = std::make_shared<ObjectHolder>(
                    const_cast<engine::Object*>(static_cast<const engine::Object*>(value)), typeid(*value));
        } else {
            m_Holder = std::make_shared<ValueHolder<D>>(std::forward<T>(value));
        }
    }

    // False for no payload, and for a reference whose object was destroyed.
    bool HasValue() const { return m_Holder && m_Holder->Present(); }
    bool IsNull() const { return !HasValue(); }
    const std::type_info& type() const { return m_Holder ? m_Holder->Type() : typeid(void); }

    // The value when it is a T (or, for integral T, any integral or enumeration value that fits);
    // nothing when absent; nothing and an error logged when it is of another type.
    template <class T> std::optional<T> Get() const {
        if (!m_Holder) return std::nullopt;
        if (auto* holder = dynamic_cast<const ValueHolder<T>*>(m_Holder.get())) return holder->value;
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            if (const std::optional<int64_t> i = m_Holder->AsInteger()) return static_cast<T>(*i);
        }
        ReportMismatch(typeid(T));
        return std::nullopt;
    }
    template <class T> T Value(T fallback) const {
        std::optional<T> v = Get<T>();
        return v ? *v : fallback;
    }
    // A referenced scene object as T; null when absent, destroyed or not a T (an error logged).
    template <class T> T* GetObject() const {
        if (!m_Holder) return nullptr;
        engine::Object* object = m_Holder->AsObject();
        if (!object) {
            if (!m_Holder->IsObject()) ReportMismatch(typeid(T));
            return nullptr;
        }
        T* t = dynamic_cast<T*>(object);
        if (!t) ReportMismatch(typeid(T));
        return t;
    }

    // Text for logs and the event printout: numbers in shortest form, enumerations as their integer,
    // flags as true/false, objects by name.
    std::string ToString() const { return m_Holder ? m_Holder->ToString() : "null"; }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual const std::type_info& Type() const = 0;
        virtual bool Present() const { return true; }
        virtual std::optional<int64_t> AsInteger() const { return std::nullopt; }
        virtual engine::Object* AsObject() const { return nullptr; }
        virtual bool IsObject() const { return false; }
        virtual std::string ToString() const = 0;
    };

    template <class T> struct ValueHolder final : Holder {
        template <class U> explicit ValueHolder(U&& v) : value(std::forward<U>(v)) {}
        const std::type_info& Type() const override { return typeid(T); }
        std::optional<int64_t> AsInteger() const override {
            if constexpr (std::is_enum_v<T>)
                return static_cast<int64_t>(value);
            else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                return static_cast<int64_t>(value);
            else
                return std::nullopt;
        }
        std::string ToString() const override {
            if constexpr (std::is_same_v<T, bool>)
                return value ? "true" : "false";
            else if constexpr (std::is_enum_v<T>)
                return std::to_string(static_cast<int64_t>(value));
            else if constexpr (std::is_floating_point_v<T>) {
                char buf[64];
                const auto r = std::to_chars(buf, buf + sizeof buf, value);
                return std::string(buf, r.ptr);
            } else if constexpr (std::is_arithmetic_v<T>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<T, std::string>)
                return value;
            else
                return TypeName(typeid(T));
        }
        T value;
    };

    struct ObjectHolder final : Holder {
        ObjectHolder(engine::Object* o, const std::type_info& t) : object(o), type(&t) {}
        const std::type_info& Type() const override { return *type; }
        bool Present() const override { return static_cast<bool>(object); }
        engine::Object* AsObject() const override { return object.Get(); }
        bool IsObject() const override { return true; }
        std::string ToString() const override;
        engine::Handle<engine::Object> object;
        const std::type_info* type;
    };

    void ReportMismatch(const std::type_info& wanted) const;
    static std::string TypeName(const std::type_info& type);

    std::shared_ptr<const Holder> m_Holder;
};

} // namespace Zarvo
