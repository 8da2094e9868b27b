/*
 * Waits introSeconds in a sequence begun by Start, then loads the splash scene; the message table
 * also offers that load by name, without the wait.
 */
#include "game/shell/intro_loading.hpp"

#include "engine/runtime.hpp"

const engine::MessageTable& IntroLoading::Messages() const {
  static const engine::MessageTable table =
      engine::MakeMessages<IntroLoading>({{"LoadSpashScreen", &IntroLoading::LoadSpashScreen}});
  return table;
}

void IntroLoading::Start() { StartSequence("PlayIntro", PlayIntro()); }

engine::Sequence IntroLoading::PlayIntro() {
  co_await engine::Wait(introSeconds);
  LoadSpashScreen();
}

void IntroLoading::LoadSpashScreen() { engine::Runtime::Get().LoadScene("Splash"); }
