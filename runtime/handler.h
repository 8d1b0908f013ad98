#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

namespace runtime {

class RunTimeError;

// Runs a handler body. An error escaping it is shown in a message box with its number and description,
// and the program goes on: the window keeps whatever state the body left.
void runHandler(const std::function<void()>& body);

// The text of that box.
QString unhandledErrorText(const RunTimeError& e);

// The skip rule: runs one step; a run-time error in it is dropped without a message, so whatever the
// step would have set keeps its previous value. Returns true when the step ran clean.
bool skipErrors(const std::function<void()>& step);

// The skip rule over a block: runs the steps in order, each as skipErrors does, so that a step that
// fails is passed over and the next one runs.
void skipEachStep(std::initializer_list<std::function<void()>> steps);

namespace detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class Slot, class Receiver, class Args, std::size_t... I>
constexpr bool slotTakes(std::index_sequence<I...>) {
  if constexpr (std::is_member_function_pointer_v<Slot>)
    return std::is_invocable_v<Slot&, Receiver*, std::tuple_element_t<I, Args>...>;
  else
    return std::is_invocable_v<Slot&, std::tuple_element_t<I, Args>...>;
}

// Calls the slot with as many of the signal's leading arguments as it takes, as Qt itself does.
template <std::size_t N, class Slot, class Receiver, class Args>
void callSlot(Slot& slot, Receiver* receiver, Args& args) {
  if constexpr (slotTakes<Slot, Receiver, Args>(std::make_index_sequence<N>{})) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_member_function_pointer_v<Slot>)
        std::invoke(slot, receiver, std::get<I>(args)...);
      else
        std::invoke(slot, std::get<I>(args)...);
    }
    (std::make_index_sequence<N>{});
  } else if constexpr (N == 0) {
    static_assert(kAlwaysFalse<Slot>, "the slot cannot take the signal's arguments");
  } else {
    callSlot<N - 1>(slot, receiver, args);
  }
}

}  // namespace detail

// Cuts every handler connection and event filter that the window's own controls have to the window.
// A window calls it first thing in its destructor: the controls are deleted after the window's own part
// is gone, and a control that signals while it is being torn down (a combo box losing its entries) must
// not reach a handler of a window that no longer exists.
void detachHandlers(QObject* window);

// connect() with the slot run through runHandler, so that no exception crosses the Qt event loop. The
// slot is a member function of receiver or any callable; receiver is also the connection's context.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection) {
  return QObject::connect(
      sender, signal, receiver,
      [receiver, slot](auto&&... args) mutable -> void {
        auto tuple = std::forward_as_tuple(args...);
        runHandler([&] { detail::callSlot<sizeof...(args)>(slot, receiver, tuple); });
      },
      type);
}

}  // namespace runtime
