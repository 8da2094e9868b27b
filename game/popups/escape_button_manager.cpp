#include "game/popups/escape_button_manager.hpp"

std::stack<std::string> EscapeButtonManager::EscapeButonFunctionStack;

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  EscapeButonFunctionStack.push(functionParam.empty() ? functionName : functionName + "*" + functionParam);
}

void EscapeButtonManager::ResetStatics() { EscapeButonFunctionStack = {}; }
