#pragma once
/// Scripts: components with named-message handlers, timed sequences and delayed calls.
///
/// Each script class lists its handlers in one table:
///
///   const engine::MessageTable& Messages() const override {
///     static const engine::MessageTable table = engine::MakeMessages<Home>({
///         {"ExitGame", &Home::ExitGame},
///         {"Greet", &Home::Greet},  // void Greet(const std::string&)
///     });
///     return table;
///   }
///
/// Named messages, button clicks, animation events and Invoke() all reach methods through it.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace engine {

struct MessageEntry {
  std::string name;
  std::function<void(Component&, const std::string*)> call;
};
using MessageTable = std::vector<MessageEntry>;

/// Builds a handler table from member functions taking nothing or one string.
template <class T>
struct MessageBinding {
  std::string name;
  std::function<void(Component&, const std::string*)> call;
  MessageBinding(std::string n, void (T::*fn)())
      : name(std::move(n)), call([fn](Component& c, const std::string*) { (static_cast<T&>(c).*fn)(); }) {}
  MessageBinding(std::string n, void (T::*fn)(const std::string&))
      : name(std::move(n)), call([fn](Component& c, const std::string* arg) {
          static const std::string empty;
          (static_cast<T&>(c).*fn)(arg ? *arg : empty);
        }) {}
  MessageBinding(std::string n, void (T::*fn)(std::string))
      : name(std::move(n)), call([fn](Component& c, const std::string* arg) {
          (static_cast<T&>(c).*fn)(arg ? *arg : std::string());
        }) {}
};

template <class T>
MessageTable MakeMessages(std::initializer_list<MessageBinding<T>> bindings) {
  MessageTable table;
  for (const auto& b : bindings) table.push_back({b.name, b.call});
  return table;
}

class Script : public Component {
 public:
  Script() = default;
  /// A copy (Instantiate) has the fields of the original and none of its sequences or calls.
  Script(const Script& other) : Component(other) {}
  ~Script() override;

  /// This class's handler table; empty by default.
  virtual const MessageTable& Messages() const;
  bool ReceiveMessage(std::string_view name, const std::string* arg) override;

  /// Starts a sequence; its body runs at once up to the first co_await. `name` lets
  /// StopSequence find it ("" = unnamed).
  void StartSequence(std::string name, Sequence sequence);
  void StartSequence(Sequence sequence) { StartSequence(std::string(), std::move(sequence)); }
  /// Stops every running sequence started under `name`.
  void StopSequence(std::string_view name);
  void StopAllSequences();
  /// Sequences of this script that have not finished.
  int RunningSequenceCount() const;
  bool IsSequenceRunning(std::string_view name) const;

  /// Calls the handler `name` after `seconds` (in the delayed-call pass of the frame due).
  void Invoke(std::string name, float seconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 private:
  friend class Scheduler;
  std::vector<std::shared_ptr<SequenceState>> m_sequences;
};

/// Sends the named message to every script on `target` that handles it, in component order.
/// Receivers are collected first and each is checked alive before its call. No receiver: nothing.
/// Returns the number of handlers that ran.
int SendMessage(GameObject* target, std::string_view name, const std::string* arg = nullptr);
int SendMessage(GameObject* target, std::string_view name, const std::string& arg);

}  // namespace engine
