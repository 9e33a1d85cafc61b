// The runs of Env::RunTogether on POSIX hosts: threads of their own. POSIX-only code.
#pragma once

#include <functional>

namespace vb {

// Env::RunTogether (env.h tells the contract).
void RunOnThreads(unsigned helpers, const std::function<void()>& work);

}  // namespace vb
