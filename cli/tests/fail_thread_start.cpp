// Preloaded into the tool by the tests (LD_PRELOAD), this library makes the
// Nth thread the process starts fail to start, N from the environment
// variable QUORVEL_FAIL_THREAD_START, as thread starts fail in a process out
// of address space or of threads: pthread_create returns EAGAIN, and
// std::thread throws std::system_error.

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    static std::atomic<long> started{0};
    const char* failing = std::getenv("QUORVEL_FAIL_THREAD_START");
    if (failing && ++started == std::atol(failing))
        return EAGAIN;
    return create(thread, attributes, start, argument);
}
