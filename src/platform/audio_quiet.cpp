#include "platform/audio_quiet.hpp"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace platform {

namespace {

// ALSA's error hook (alsa/error.h), looked up at run time: OpenAL Soft brings
// ALSA along, and the game itself needs neither its headers nor its library.
using Alsa_Error_Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using Alsa_Set_Handler = int (*)(Alsa_Error_Handler handler);

// Only the first complaint is kept; ALSA may call from OpenAL Soft's thread.
std::atomic<bool> Complained{false};
char Complaint[200];

__attribute__((format(printf, 5, 6))) void Keep_First_Complaint(const char*, int, const char*, int, const char* fmt,
                                                                ...) {
    if (!fmt || Complained.exchange(true)) return;
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(Complaint, sizeof Complaint, fmt, args);
    va_end(args);
}

Alsa_Set_Handler Set_Handler(void* alsa) {
    return alsa ? reinterpret_cast<Alsa_Set_Handler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
}

} // namespace

Quiet_Sound_Probe::Quiet_Sound_Probe() {
    Complained = false;
    Complaint[0] = '\0';
    Alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (auto set = Set_Handler(Alsa)) set(Keep_First_Complaint);
    // OpenAL Soft reads its log level once, on its first use; a level the
    // player chose for a bug hunt is kept.
    if (!std::getenv("ALSOFT_LOGLEVEL")) Set_Log_Level = setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;
}

Quiet_Sound_Probe::~Quiet_Sound_Probe() {
    // Later complaints (a device unplugged in play) are ALSA's to report again.
    if (auto set = Set_Handler(Alsa)) set(nullptr);
    if (Alsa) dlclose(Alsa);
    if (Set_Log_Level) unsetenv("ALSOFT_LOGLEVEL");
}

std::string Quiet_Sound_Probe::First_Complaint() const {
    return Complained ? std::string(Complaint) : std::string();
}

} // namespace platform
