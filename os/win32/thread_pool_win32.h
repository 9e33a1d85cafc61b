// The runs of Env::RunTogether on Windows: the system's thread pool. Windows-only code.
#pragma once

#include <functional>

namespace vb {

// Env::RunTogether (env.h tells the contract).
void RunOnThreadPool(unsigned helpers, const std::function<void()>& work);

}  // namespace vb
