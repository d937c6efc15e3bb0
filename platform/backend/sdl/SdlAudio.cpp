#include "platform/backend/sdl/SdlAudio.h"

#include "platform/Assets.h"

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
    // At the synthesiser's rate, mono clips copied to both sides: nothing resamples them. SDL converts to
    // what the hardware wants behind the mixer.
    if (Mix_OpenAudioDevice(audio::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        problem = std::string("no audio device: ") + Mix_GetError();
        if (audio->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio->ownsAudioSubsystem_ = false;
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && channels > 0) audio->channels_ = channels;
    audio->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    audio->playing_.resize(audio->owner_.size());
    return audio;
}

SdlAudio::~SdlAudio()
{
    Mix_HaltChannel(-1);
    for (std::size_t ch = 0; ch < playing_.size(); ++ch) release(ch);
    for (auto& [name, chunk] : files_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::fileChunk(const SoundDef& sound)
{
    if (auto it = files_.find(sound.name); it != files_.end()) return it->second;
    const auto path = assetsDir_ / sound.file;
    std::error_code ec;
    Mix_Chunk* chunk = std::filesystem::is_regular_file(path, ec) ? Mix_LoadWAV(path.c_str()) : nullptr;
    if (!chunk) {
        std::fprintf(stderr, "gnorp: sound %s: %s: %s; playing its synthesised sound\n", sound.name.c_str(),
                     path.c_str(), ec || !std::filesystem::exists(path) ? "no such file" : Mix_GetError());
    }
    files_[sound.name] = chunk;   // a failure is remembered, so it is reported once
    return chunk;
}

SdlAudio::Playing SdlAudio::prepare(const SoundDef& sound)
{
    Playing p;
    if (!sound.file.empty()) p.chunk = fileChunk(sound);
    if (p.chunk) return p;
    const auto clip = bank_.get(sound);
    if (clip->samples.empty()) return p;
    const auto channels = static_cast<std::size_t>(channels_);
    p.frames.resize(clip->samples.size() * channels);
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        for (std::size_t c = 0; c < channels; ++c) p.frames[i * channels + c] = clip->samples[i];
    }
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.frames.data()), static_cast<Uint32>(p.frames.size() * sizeof(Sint16)));
    p.repeats = clip->repeats;
    if (!p.chunk) std::fprintf(stderr, "gnorp: sound %s: %s\n", sound.name.c_str(), Mix_GetError());
    return p;
}

void SdlAudio::release(std::size_t ch)
{
    Playing& p = playing_[ch];
    if (p.chunk && !p.frames.empty()) Mix_FreeChunk(p.chunk);   // leaves the frames to us
    p = Playing{};
}

int SdlAudio::mixerChannelOf(int channelId) const
{
    if (channelId == 0) return -1;
    const auto it = std::find(owner_.begin(), owner_.end(), channelId);
    return it == owner_.end() ? -1 : static_cast<int>(it - owner_.begin());
}

void SdlAudio::start(int channelId, const SoundDef& sound, int loops, double volume, double pan)
{
    Playing p = prepare(sound);
    if (!p.chunk) return;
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
        playing_.resize(owner_.size());
        if (ch >= static_cast<int>(owner_.size())) {
            if (!p.frames.empty()) Mix_FreeChunk(p.chunk);
            return;
        }
    }
    const auto slot = static_cast<std::size_t>(ch);
    release(slot);
    playing_[slot] = std::move(p);
    owner_[slot] = channelId;
    Mix_Volume(ch, mixVolume(volume));
    applyPan(ch, pan);
    // The runtime plays loops 0 and 1 once and n > 1 n times; a synthesised music is one turn of its pattern
    // that repeats to fill one play; SDL_mixer counts the repeats after the first.
    const int plays = std::max(1, loops) * playing_[slot].repeats;
    if (Mix_PlayChannel(ch, playing_[slot].chunk, plays - 1) < 0) {
        owner_[slot] = 0;
        release(slot);
    }
}

void SdlAudio::stop(int channelId)
{
    const int ch = mixerChannelOf(channelId);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    owner_[static_cast<std::size_t>(ch)] = 0;
    release(static_cast<std::size_t>(ch));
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
    // A channel that finished by itself belongs to nobody any more, and its samples go.
    for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) {
            owner_[ch] = 0;
            if (playing_[ch].chunk) release(ch);
        }
    }
}

} // namespace platform::sdl
