#pragma once

// 1 in a build with AddressSanitizer or ThreadSanitizer, whichever compiler made it (GCC
// says so with __SANITIZE_*__, clang only through __has_feature).
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define QEL_UNDER_SANITIZER 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define QEL_UNDER_SANITIZER 1
 #else
  #define QEL_UNDER_SANITIZER 0
 #endif
#else
 #define QEL_UNDER_SANITIZER 0
#endif
