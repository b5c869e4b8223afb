/*
 * Plays the mix through SDL. The device opens paused; after start(), SDL's audio thread calls back
 * for each block and Mixer::mix fills it. SDL counts initialisations of its audio part, so listing
 * the devices while one is open does not shut that one down.
 */
#include <SDL.h>

#include "platform/audio/audio_device.hpp"

namespace quillo {
namespace {

constexpr Uint16 kCallbackFrames = 1024;

// Keeps SDL's audio part initialised while it lives.
struct AudioSubsystem {
  AudioSubsystem() : ok(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSubsystem() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // A copy would quit the subsystem a second time for a single initialisation.
  AudioSubsystem(const AudioSubsystem&) = delete;
  AudioSubsystem& operator=(const AudioSubsystem&) = delete;
  bool ok;
};

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  ~SdlAudioDevice() override {
    // Runs before the members are destroyed, so the device closes while subsystem_ still keeps
    // SDL's audio up.
    if (id_ != 0) SDL_CloseAudioDevice(id_);
  }

  bool open(const char* name) {
    if (!subsystem_.ok) return false;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = kCallbackFrames;
    want.callback = &SdlAudioDevice::callback;
    // SDL keeps this pointer for the callback, so the object must not move while the device is
    // open.
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    id_ = SDL_OpenAudioDevice(name, 0, &want, nullptr, 0);
    return id_ != 0;
  }

  bool start() override {
    SDL_PauseAudioDevice(id_, 0);
    // Unpausing returns no result, so the status is asked for instead.
    return SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_PLAYING;
  }
  void pause() override { SDL_PauseAudioDevice(id_, 1); }

 private:
  static void callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL gives the length in bytes: 8192 bytes of stereo floats are 1024 frames.
    device->mixer_.mix(reinterpret_cast<float*>(stream),
                       static_cast<size_t>(length) / (kMixChannels * sizeof(float)));
  }

  AudioSubsystem subsystem_;
  Mixer& mixer_;
  SDL_AudioDeviceID id_ = 0;
};

}  // namespace

std::vector<std::string> audio_output_devices() {
  AudioSubsystem subsystem;
  std::vector<std::string> names;
  if (!subsystem.ok) return names;
  int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    // A nameless device still gets an entry, which keeps positions in step with SDL's indices.
    names.push_back(name ? name : "");
  }
  return names;
}

std::unique_ptr<AudioDevice> open_audio_device(Mixer& mixer, int device) {
  auto opened = std::make_unique<SdlAudioDevice>(mixer);
  std::string name;
  if (device > 0) {
    auto names = audio_output_devices();
    // Device numbers count from 1, so 2 picks names[1]. Zero, a negative or too large number, or
    // an empty name leads to a null name, SDL's default device.
    if (static_cast<size_t>(device) <= names.size()) name = names[static_cast<size_t>(device) - 1];
  }
  if (!opened->open(name.empty() ? nullptr : name.c_str())) return nullptr;
  return opened;
}

}  // namespace quillo
