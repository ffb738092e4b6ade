/*
 * Decodes WAV data from a file or from memory through one shared routine. SDL parses the data, a
 * converter brings it to the requested rate and channel count as native floats, and the samples
 * are copied into a new clip. A step that fails returns null with SDL's reason in error.
 */
#include "platform/audio/wav_loader.hpp"

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>

#include <cstring>
#include <vector>

namespace hb {
namespace {

ClipPtr decode(SDL_RWops* rw, const std::string& name, int sampleRate, int channels,
               std::string& error) {
    if (!rw) {
        error = std::string("cannot open sound: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw whether or not loading succeeds, so it is not closed here.
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &length)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return nullptr;
    }

    SDL_AudioCVT cvt{};
    int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                                  static_cast<Uint8>(channels), sampleRate);
    if (built < 0) {
        error = std::string("unsupported WAV format: ") + SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the input size on the way: 1000 bytes with
    // a len_mult of 4 get a buffer of 4016.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult) + 16);
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    size_t bytes = length;
    // A result of 0 means the data already has the target format; it is then copied as it is, with
    // bytes still equal to length.
    if (built == 1 && length > 0) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            error = std::string("cannot convert WAV: ") + SDL_GetError();
            return nullptr;
        }
        bytes = static_cast<size_t>(cvt.len_cvt);
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    size_t frameBytes = sizeof(float) * static_cast<size_t>(channels);
    // The division drops an incomplete last frame: 20 bytes of stereo at 8 bytes per frame give 2
    // frames, so 4 samples.
    clip->samples.resize(bytes / frameBytes * static_cast<size_t>(channels));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    return clip;
}

} // namespace

ClipPtr loadWavFile(const std::string& path, const std::string& name, int sampleRate, int channels,
                    std::string& error) {
    return decode(SDL_RWFromFile(path.c_str(), "rb"), name, sampleRate, channels, error);
}

ClipPtr loadWavMemory(std::span<const unsigned char> bytes, const std::string& name, int sampleRate,
                      int channels, std::string& error) {
    // SDL reads the caller's bytes in place, so they need to stay alive only until this call
    // returns.
    return decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name,
                  sampleRate, channels, error);
}

} // namespace hb
