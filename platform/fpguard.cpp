#include "platform/fpguard.h"

#include <cfenv>
#include <csignal>
#include <cstdlib>

// Throwing a C++ exception out of a signal handler is not portable. It is
// sound here because of three things this file relies on, hence the check:
//  - x86-64 Linux delivers SIGFPE synchronously, on the thread and at the
//    instruction that faulted, with the handler's frame linked to the
//    faulting frame by the kernel's signal trampoline, which carries unwind
//    information (__restore_rt);
//  - GCC's unwinder (libgcc) steps through that trampoline frame and, with
//    -fnon-call-exceptions on the computing code, finds a landing pad for a
//    trapping instruction, not only for calls;
//  - the fault happens only inside a guard, i.e. in our own arithmetic, never
//    inside a function that holds a lock or is not reentrant (the C library's
//    math is reached through fpm:: wrappers that may throw).
#if !defined(__x86_64__) || !defined(__linux__) || !defined(__GNUC__)
#error "The floating-point guard throws from its SIGFPE handler; that is only known sound on x86-64 Linux with GCC or Clang."
#endif

namespace platform {

namespace {

// The guard arms the SSE unit only: double arithmetic on x86-64 is SSE
// arithmetic, the C library's double functions signal through it too, and
// no computing code uses long double (tests/calc/fpmath_usage_test.cpp
// keeps it so). The x87 control word is left alone: changing its masks
// costs more than a whole sizing call on this hardware, for traps that
// nothing would reach.
//
// Only the SSE control word is switched (not the whole environment, which
// is an order of magnitude slower): a guard wraps every property
// computation. MXCSR: flags in bits 0-5, mask bits IM 0x80, ZM 0x200,
// OM 0x400.
constexpr std::uint32_t kMxcsrTraps = 0x80 | 0x200 | 0x400;
constexpr std::uint32_t kMxcsrFlags = 0x3F;

inline std::uint32_t readMxcsr()
{
    std::uint32_t csr;
    asm volatile("stmxcsr %0" : "=m"(csr));
    return csr;
}

inline void writeMxcsr(std::uint32_t csr)
{
    asm volatile("ldmxcsr %0" : : "m"(csr));
}

thread_local int guardDepth = 0;

// The SIGFPE disposition found when the guard installed its own; a fault
// outside every guard (an integer division by zero elsewhere, say) goes there.
struct sigaction previousAction {};

const char* faultText(FpFaultKind kind)
{
    switch (kind) {
    case FpFaultKind::InvalidOperation: return "Invalid floating point operation";
    case FpFaultKind::DivisionByZero: return "Floating point division by zero";
    case FpFaultKind::Overflow: return "Floating point overflow";
    case FpFaultKind::Other: break;
    }
    return "Floating point fault";
}

// Throwing from the handler unwinds through the faulting frame; the compile
// option -fnon-call-exceptions makes that frame unwindable. SA_NODEFER keeps
// SIGFPE unblocked after the throw, so the next fault traps again.
void passOn(int sig, siginfo_t* info, void* context)
{
    if (previousAction.sa_flags & SA_SIGINFO) {
        if (previousAction.sa_sigaction)
            previousAction.sa_sigaction(sig, info, context);
        return;
    }
    if (previousAction.sa_handler == SIG_IGN)
        return;
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler) {
        previousAction.sa_handler(sig);
        return;
    }
    // Default action: die of the signal, as without the guard.
    signal(sig, SIG_DFL);
    raise(sig);
}

void onSigFpe(int sig, siginfo_t* info, void* context)
{
    if (guardDepth == 0) {
        passOn(sig, info, context);
        return;
    }
    FpFaultKind kind = FpFaultKind::Other;
    switch (info ? info->si_code : 0) {
    case FPE_FLTINV: kind = FpFaultKind::InvalidOperation; break;
    case FPE_FLTDIV:
    case FPE_INTDIV: kind = FpFaultKind::DivisionByZero; break;
    case FPE_FLTOVF:
    case FPE_INTOVF: kind = FpFaultKind::Overflow; break;
    default: break;
    }
    // The kernel hands the handler a clean floating-point state; restore the
    // trap-free one explicitly anyway before any further arithmetic.
    feclearexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
    throw FloatingPointFault(kind);
}

bool installHandler()
{
    struct sigaction sa {};
    sa.sa_sigaction = &onSigFpe;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGFPE, &sa, &previousAction);
    return true;
}

} // namespace

FloatingPointFault::FloatingPointFault(FpFaultKind kind)
    : std::runtime_error(faultText(kind)), kind_(kind)
{
}

FpGuard::FpGuard()
{
    static const bool installed = installHandler();
    (void)installed;
    savedMxcsr_ = readMxcsr();
    // A nested guard finds the traps armed already and switches nothing.
    if ((savedMxcsr_ & kMxcsrTraps) != 0)
        writeMxcsr(savedMxcsr_ & ~kMxcsrFlags & ~kMxcsrTraps);
    ++guardDepth;
}

FpGuard::~FpGuard()
{
    --guardDepth;
    // Restores the caller's masks, flags cleared: outside the outermost guard
    // nothing traps. Inside an enclosing guard, its masks as they were when
    // this one was entered (armed, unless that guard had already caught a
    // fault, which leaves the handler's masked state).
    std::uint32_t mxcsr = savedMxcsr_ & ~kMxcsrFlags;
    if (guardDepth == 0)
        mxcsr |= kMxcsrTraps;
    else if ((readMxcsr() & kMxcsrTraps) == (mxcsr & kMxcsrTraps))
        return;
    writeMxcsr(mxcsr);
}

bool fpTrapsEnabled() { return guardDepth > 0; }

} // namespace platform
