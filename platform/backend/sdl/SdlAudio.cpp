#include "platform/backend/sdl/SdlAudio.h"

#include "platform/Assets.h"
#include "platform/backend/sdl/Synth.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace platform::sdl {
namespace {
constexpr int kInitialChannels = 16;

int mixVolume(double volume) { return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

void applyPan(int mixerChannel, double pan)
{
    pan = std::clamp(pan, -1.0, 1.0);
    const auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1.0)));
    const auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1.0)));
    Mix_SetPanning(mixerChannel, left, right);   // 255/255 removes the effect
}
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
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        problem = std::string("no audio device: ") + Mix_GetError();
        if (audio->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio->ownsAudioSubsystem_ = false;
        return nullptr;
    }
    audio->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return audio;
}

SdlAudio::~SdlAudio()
{
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const SoundDef& sound)
{
    if (auto it = chunks_.find(sound.name); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!sound.file.empty()) {
        const auto path = assetsDir_ / sound.file;
        std::error_code ec;
        chunk = std::filesystem::is_regular_file(path, ec) ? Mix_LoadWAV(path.c_str()) : nullptr;
        if (!chunk) {
            std::fprintf(stderr, "gnorp: sound %s: %s: %s; playing a placeholder\n", sound.name.c_str(),
                         path.c_str(), ec || !std::filesystem::exists(path) ? "no such file" : Mix_GetError());
        }
    }
    if (!chunk) {
        // Made at the device's rate: SDL's resampler would take longer than the synthesis (a tenth of a
        // second for the menu theme, at start-up).
        int rate = kSynthRate;
        Uint16 format = 0;
        int channels = 0;
        if (!Mix_QuerySpec(&rate, &format, &channels) || rate <= 0) rate = kSynthRate;
        const auto wav = wavFile(synthesizePlaceholder(sound, rate), rate);
        // SDL_mixer converts the clip to the device's format and keeps its own copy.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) std::fprintf(stderr, "gnorp: sound %s: %s\n", sound.name.c_str(), Mix_GetError());
    }
    chunks_[sound.name] = chunk;   // a failure is remembered, so it is reported once
    return chunk;
}

int SdlAudio::mixerChannelOf(int channelId) const
{
    if (channelId == 0) return -1;
    const auto it = std::find(owner_.begin(), owner_.end(), channelId);
    return it == owner_.end() ? -1 : static_cast<int>(it - owner_.begin());
}

void SdlAudio::start(int channelId, const SoundDef& sound, int loops, double volume, double pan)
{
    Mix_Chunk* chunk = chunkFor(sound);
    if (!chunk) return;
    int ch = -1;
    for (std::size_t i = 0; i < owner_.size(); ++i) {
        if (!Mix_Playing(static_cast<int>(i))) {
            ch = static_cast<int>(i);
            break;
        }
    }
    if (ch < 0) {
        ch = static_cast<int>(owner_.size());
        owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::max(kInitialChannels, ch * 2))), 0);
        if (ch >= static_cast<int>(owner_.size())) return;
    }
    owner_[static_cast<std::size_t>(ch)] = channelId;
    Mix_Volume(ch, mixVolume(volume));
    applyPan(ch, pan);
    // The runtime plays loops 0 and 1 once and n > 1 n times; SDL_mixer counts the repeats after the first.
    if (Mix_PlayChannel(ch, chunk, loops > 1 ? loops - 1 : 0) < 0) owner_[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudio::stop(int channelId)
{
    const int ch = mixerChannelOf(channelId);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    owner_[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudio::setVolume(int channelId, double volume, double pan)
{
    const int ch = mixerChannelOf(channelId);
    if (ch < 0) return;
    Mix_Volume(ch, mixVolume(volume));
    applyPan(ch, pan);
}

bool SdlAudio::isPlaying(int channelId) const
{
    const int ch = mixerChannelOf(channelId);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::update(double)
{
    // A channel that finished by itself belongs to nobody any more.
    for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
        if (owner_[ch] != 0 && !Mix_Playing(static_cast<int>(ch))) owner_[ch] = 0;
    }
}

} // namespace platform::sdl
