#pragma once
// The back key: what it should undo next, most recent on top of one process-wide stack. Popups
// and scenes push entries; the handler (one per run, on an object of the first scene that
// survives every load) takes the top entry when the back key is pressed. An entry is a
// named-message name, optionally followed by "*" and one argument ("ClosePopUpMenuEsc*PopUpMessage").
//
// The stack is usable before any handler exists. Every scene load empties it; the home scene
// then starts with "ExitGame" at the bottom.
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

  /// Locked out for 2 seconds after each handled press.
  bool bDisableEsc = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Timed sequence: clears the lockout 2 seconds after a handled press.
  engine::Sequence DisableEsc();

 private:
  void OnSceneLoaded(const std::string& scene);
  int m_listener = 0;
};
