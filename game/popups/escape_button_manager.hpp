#pragma once
// The back key's stack: what the back key should undo next, most recent on top. Popups and
// scenes push entries; the back-key handler takes them. An entry is a named-message name,
// optionally followed by "*" and one argument ("ClosePopUpMenuEsc*PopUpMessage").
//
// The stack is process-wide and usable before any handler exists.
#include <stack>
#include <string>

#include "engine/script.hpp"

class EscapeButtonManager : public engine::Script {
 public:
  /// The back-key entries, last pushed on top; shared by all scenes. Whoever pops tests the
  /// count first.
  static std::stack<std::string> EscapeButonFunctionStack;

  /// Pushes `functionName`, or `functionName` + "*" + `functionParam` when a parameter is given.
  static void AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");

  /// Empties the stack (a new run, tests).
  static void ResetStatics();
};
