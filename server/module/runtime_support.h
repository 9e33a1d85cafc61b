// What the library does for the C++ runtime linked into it, so that unloading it leaves nothing
// behind in the host. The runtime's own thread-local storage (the emulation the compiler uses
// on this platform) keeps a block per thread and a slot of its thread library that no unload
// gives back: a host that loads, uses and unloads the library some thousand times would run
// out of slots and abort. The library therefore supplies that storage itself (its entry point
// replaces the runtime's at link time, in runtime_support.cpp), and frees it here. The runtime
// also holds a block for the exceptions thrown when memory runs out, freed only on request.
#pragma once

namespace vb {

// A thread leaves the library (DLL_THREAD_DETACH): its thread-local variables are freed.
void RuntimeThreadDetach() noexcept;

// The library is being unloaded while the host goes on (DLL_PROCESS_DETACH through
// FreeLibrary): every thread's variables, the storage slot and the runtime's exception block
// are freed. Nothing of the runtime may run in the library afterwards.
void RuntimeUnload() noexcept;

}  // namespace vb
