#include "platform/backend/sdl/SdlAudio.h"

#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace platform::sdl {
namespace {

// While SDL probes its audio drivers, the sound libraries under it (ALSA above all) print their own
// complaints straight to stderr, one line per device they try. They are held back here: when a device opens
// they are passed on, when none does the caller says so in one line of its own.
class HeldStderr {
public:
    HeldStderr()
    {
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = held_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) restore();
    }
    ~HeldStderr() { restore(); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Puts stderr back; the held text is written to it when `pass` says so, else dropped.
    void release(bool pass)
    {
        if (saved_ < 0) return restore();
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        if (pass) {
            std::rewind(held_);
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, held_)) > 0;) std::fwrite(buf, 1, n, stderr);
        }
        restore();
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (held_) std::fclose(held_);
        held_ = nullptr;
    }
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

} // namespace

std::shared_ptr<SdlAudio> SdlAudio::open(std::filesystem::path assetsDir, std::string& problem)
{
    HeldStderr held;
    auto audio = openDevice(std::move(assetsDir), problem);
    held.release(audio != nullptr);
    return audio;
}

std::shared_ptr<SdlAudio> SdlAudio::openDevice(std::filesystem::path assetsDir, std::string& problem)
{
    std::shared_ptr<SdlAudio> audio(new SdlAudio(std::move(assetsDir)));
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = std::string("no audio: ") + SDL_GetError();
            return nullptr;
        }
        audio->ownsAudioSubsystem_ = true;
    }
    // At the synthesiser's rate: nothing resamples the clips. SDL converts to what the hardware wants
    // behind the mixer.
    if (Mix_OpenAudioDevice(audio::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        problem = std::string("no audio device: ") + Mix_GetError();
        if (audio->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio->ownsAudioSubsystem_ = false;
        return nullptr;
    }
    audio->deviceOpen_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && channels > 0) audio->channels_ = channels;
    // The whole stream is ours: SDL_mixer's channels stay unused, its music hook is the mix.
    Mix_HookMusic(&SdlAudio::fill, audio.get());
    return audio;
}

void SdlAudio::fill(void* self, unsigned char* stream, int bytes)
{
    auto& audio = *static_cast<SdlAudio*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * static_cast<std::size_t>(audio.channels_));
    audio.mixer_.render(reinterpret_cast<std::int16_t*>(stream), frames, audio.channels_);
}

SdlAudio::~SdlAudio()
{
    if (deviceOpen_) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const audio::StreamedClip> SdlAudio::fileClip(const SoundDef& sound)
{
    if (auto it = files_.find(sound.name); it != files_.end()) return it->second;
    const auto path = assetsDir_ / sound.file;
    std::error_code ec;
    Mix_Chunk* chunk = std::filesystem::is_regular_file(path, ec) ? Mix_LoadWAV(path.c_str()) : nullptr;
    std::shared_ptr<audio::StreamedClip> clip;
    if (chunk) {
        // Decoded to the device's format; kept as the mono clip every other sound is.
        clip = std::make_shared<audio::StreamedClip>();
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const auto stride = static_cast<std::size_t>(channels_);
        const std::size_t frames = chunk->alen / (sizeof(std::int16_t) * stride);
        clip->clip.samples.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            int sum = 0;
            for (std::size_t c = 0; c < std::min<std::size_t>(2, stride); ++c) sum += s[i * stride + c];
            clip->clip.samples[i] = static_cast<std::int16_t>(sum / static_cast<int>(std::min<std::size_t>(2, stride)));
        }
        clip->clip.playFrames = static_cast<std::size_t>(std::llround(sound.lengthMs * audio::kRate / 1000));
        clip->ready.store(frames);
        Mix_FreeChunk(chunk);
        if (frames == 0) clip.reset();
    } else {
        std::fprintf(stderr, "gnorp: sound %s: %s: %s; playing its synthesised sound\n", sound.name.c_str(),
                     path.c_str(), ec || !std::filesystem::exists(path) ? "no such file" : Mix_GetError());
    }
    files_[sound.name] = clip;   // a failure is remembered, so it is reported once
    return clip;
}

std::shared_ptr<const audio::StreamedClip> SdlAudio::clipOf(const SoundDef& sound)
{
    if (!sound.file.empty()) {
        if (auto clip = fileClip(sound)) return clip;
    }
    return bank_.get(sound);
}

void SdlAudio::start(int channelId, const SoundDef& sound, int loops, double volume, double pan)
{
    // The runtime plays loops 0 and 1 once and n > 1 n times. The length comes from the class: a clip still
    // being made has not said its own yet.
    const auto play = static_cast<std::size_t>(std::llround(sound.lengthMs * audio::kRate / 1000));
    mixer_.play(channelId, clipOf(sound), play * static_cast<std::size_t>(std::max(1, loops)), volume, pan);
}

void SdlAudio::stop(int channelId) { mixer_.stop(channelId); }

void SdlAudio::setVolume(int channelId, double volume, double pan) { mixer_.setVolume(channelId, volume, pan); }

bool SdlAudio::isPlaying(int channelId) const { return mixer_.playing(channelId); }

} // namespace platform::sdl
