#include "services/toast.h"

#include "platform/log/debug_log.h"

namespace tiptoe {

void Toast::Show(const std::string& text) { Debug::Log(text); }

}  // namespace tiptoe
