// The framework's callable of four words: a plain function, or an object with
// one of its member functions, and the invoker that makes the call. Console
// print callbacks, logger hooks and input bindings are functors. A plain value:
// copy it freely; calling it is as thread-safe as its callee.
#pragma once

#include "vimble/core/Assert.h"

#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace Vimble
{
// A member function that can be called on a T with Args and gives an R.
template <typename Method, typename T, typename R, typename... Args>
concept MemberCallableOn = std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<R, Method, T*, Args...>;

template <typename Signature> class Functor;

template <typename R, typename... Args> class Functor<R(Args...)>
{
public:
    using Function = R (*)(Args...);

    // Empty: IsBound is false.
    Functor() = default;

    // Implicit, so that a plain function is accepted wherever a functor is.
    Functor(Function function)
        : m_Invoker(&CallFunction)
    {
        std::memcpy(m_Callable, &function, sizeof function);
    }

    // Calls (object->*method)(args...); const and non-const members alike.
    // Without an object the functor stays empty.
    template <typename T, MemberCallableOn<T, R, Args...> Method> Functor(T* object, Method method)
    {
        static_assert(sizeof(Method) <= sizeof m_Callable, "a member-function pointer must fit in two words");
        if (object == nullptr)
        {
            ReportAssert("object", "A member functor needs an object", __FILE__, static_cast<U32>(__LINE__), 0);
            return;
        }
        std::memcpy(m_Callable, &method, sizeof method);
        m_Object = const_cast<std::remove_const_t<T>*>(object);
        m_Invoker = &CallMember<T, Method>;
    }

    void Clear()
    {
        m_Callable[0] = nullptr;
        m_Object = nullptr;
    }

    bool IsBound() const { return m_Callable[0] != nullptr || m_Object != nullptr; }
    bool IsEmpty() const { return !IsBound(); }

    // Same function (first word) on the same object; the second word of a
    // member-function pointer and the invoker are not compared.
    bool operator==(const Functor& other) const
    {
        return m_Callable[0] == other.m_Callable[0] && m_Object == other.m_Object;
    }

    // An empty functor reports and answers a default value.
    R operator()(Args... args) const
    {
        if (!IsBound())
        {
            ReportAssert("IsBound()", "Call of an empty functor", __FILE__, static_cast<U32>(__LINE__), 0);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_Invoker(*this, std::forward<Args>(args)...);
    }

private:
    using Invoker = R (*)(const Functor&, Args...);

    static R CallFunction(const Functor& self, Args... args)
    {
        Function function;
        std::memcpy(&function, self.m_Callable, sizeof function);
        return function(std::forward<Args>(args)...);
    }

    template <typename T, typename Method> static R CallMember(const Functor& self, Args... args)
    {
        Method method;
        std::memcpy(&method, self.m_Callable, sizeof method);
        return std::invoke(method, static_cast<T*>(self.m_Object), std::forward<Args>(args)...);
    }

    // Words 1-2: the member-function pointer byte for byte, or the function in word 1.
    void* m_Callable[2] = {nullptr, nullptr};
    // Word 3: the object, null for a plain function.
    void* m_Object = nullptr;
    // Word 4.
    Invoker m_Invoker = nullptr;
};
} // namespace Vimble
