// Symbol export for the zorvik library's public interface.
#ifndef ZORVIK_EXPORT_H
#define ZORVIK_EXPORT_H

// A static build defines ZORVIK_STATIC_DEFINE for the library and its users;
// a shared build exports from the library (zorvik_EXPORTS, set by CMake) and
// imports everywhere else.
#if defined(ZORVIK_STATIC_DEFINE)
#define ZORVIK_API
#elif defined(_WIN32) || defined(__CYGWIN__)
#if defined(zorvik_EXPORTS)
#define ZORVIK_API __declspec(dllexport)
#else
#define ZORVIK_API __declspec(dllimport)
#endif
#else
#define ZORVIK_API __attribute__((visibility("default")))
#endif

#endif  // ZORVIK_EXPORT_H
