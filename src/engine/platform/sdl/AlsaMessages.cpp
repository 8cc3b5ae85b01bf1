#include "engine/platform/sdl/AlsaMessages.h"

#ifdef LB_HAVE_ALSA
#include <cstdarg>  // before alsa/error.h, which uses va_list

#include <alsa/error.h>
#endif

namespace lb::sdl {

#ifdef LB_HAVE_ALSA
namespace {
// alsa-lib's error handler: file, line, function, error number and a printf format.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void SilenceAlsaMessages() {
    // SDL opens the same libasound.so.2 later (by name), so the handler holds for its driver.
    snd_lib_error_set_handler(&DropAlsaMessage);
}
#else
void SilenceAlsaMessages() {}
#endif

}  // namespace lb::sdl
