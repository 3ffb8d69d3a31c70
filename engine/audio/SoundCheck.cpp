#include "engine/audio/SoundCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kDecoders = MIX_INIT_MP3 | MIX_INIT_OGG;
// An MP3's decoded length falls short of its frame count by the header frame, the encoder's delay and
// padding and the decoder's delay (about four frames of the demo's 22 kHz effects); more missing is a cut.
constexpr double kMissingFramesAllowed = 5.0;
constexpr size_t kHeaderBytes = 64u << 10;  // where an MP3's first frame (after its ID3 tag) is looked for

// The MP3 decoder writes its notes on damage ("Illegal Audio-MPEG-Header ... Trying to resync") to the
// process's stderr. While one file decodes they go to a temporary file instead, and are read back.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(STDERR_FILENO);
        if (file_ && saved_ >= 0) active_ = dup2(fileno(file_), STDERR_FILENO) >= 0;
    }
    // What was written meanwhile; stderr is its own again.
    std::string finish() {
        std::string text;
        std::fflush(stderr);
        if (active_) dup2(saved_, STDERR_FILENO);
        active_ = false;
        if (file_) {
            std::rewind(file_);
            char buffer[4096];
            size_t n = 0;
            while (text.size() < sizeof buffer && (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
                text.append(buffer, n);
        }
        return text;
    }
    ~StderrCapture() {
        finish();
        if (saved_ >= 0) close(saved_);
        if (file_) std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    bool active_ = false;
};

std::string firstLine(const std::string& text) {
    size_t start = text.find_first_not_of(" \r\n");
    if (start == std::string::npos) return {};
    size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool endsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    if (text.size() < s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - s.size() + i])) != s[i]) return false;
    return true;
}

uint32_t bigEndian32(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

struct DeclaredLength {
    double seconds = 0.0;
    double secondsPerFrame = 0.0;
};

// The length that an MP3's Xing/Info header declares (frames x samples per frame / rate), when the file
// has one; files without it declare nothing.
std::optional<DeclaredLength> declaredMp3Length(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b(kHeaderBytes);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<size_t>(in.gcount()));
    size_t at = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) | (size_t(b[8] & 0x7f) << 7) |
                   size_t(b[9] & 0x7f));
    for (; at + 4 <= b.size(); ++at) {
        if (b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) continue;
        const int version = (b[at + 1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
        const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
        const int rateIndex = (b[at + 2] >> 2) & 3;
        if (version == 1 || layer != 1 || rateIndex == 3) continue;
        static constexpr int kRates[3] = {44100, 48000, 32000};
        const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        const bool mono = ((b[at + 3] >> 6) & 3) == 3;
        const size_t side = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
        const size_t tag = at + 4 + side;
        if (tag + 12 > b.size()) return std::nullopt;
        const bool xing = (b[tag] == 'X' && b[tag + 1] == 'i' && b[tag + 2] == 'n' && b[tag + 3] == 'g') ||
                          (b[tag] == 'I' && b[tag + 1] == 'n' && b[tag + 2] == 'f' && b[tag + 3] == 'o');
        if (!xing || (bigEndian32(b, tag + 4) & 1) == 0) return std::nullopt;
        const double samplesPerFrame = version == 3 ? 1152.0 : 576.0;
        const uint32_t frames = bigEndian32(b, tag + 8);
        return DeclaredLength{frames * samplesPerFrame / rate, samplesPerFrame / rate};
    }
    return std::nullopt;
}

uint32_t oggCrc(const unsigned char* data, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// The Vorbis decoder plays what pages there are and declares no length: a cut or damaged OGG is found by
// its pages. Each page must be whole and pass its checksum, and the last must end the stream.
std::string oggPagesProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    int page = 0;
    bool ended = false;
    while (at < b.size()) {
        ++page;
        if (b.size() - at < 27 || b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S')
            return "is damaged (no Ogg page where page " + std::to_string(page) + " should begin, at byte " +
                   std::to_string(at) + ")";
        const size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments)
            return "is cut short (in the header of page " + std::to_string(page) + ")";
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        const size_t length = 27 + segments + body;
        if (b.size() - at < length) return "is cut short (page " + std::to_string(page) + " is incomplete)";
        std::vector<unsigned char> copy(b.begin() + static_cast<std::ptrdiff_t>(at),
                                        b.begin() + static_cast<std::ptrdiff_t>(at + length));
        const uint32_t stored = uint32_t(copy[22]) | (uint32_t(copy[23]) << 8) | (uint32_t(copy[24]) << 16) |
                                (uint32_t(copy[25]) << 24);
        copy[22] = copy[23] = copy[24] = copy[25] = 0;
        if (oggCrc(copy.data(), copy.size()) != stored)
            return "is damaged (page " + std::to_string(page) + " fails its checksum)";
        ended = (b[at + 5] & 0x04) != 0;
        at += length;
    }
    if (!ended) return "is cut short (its last page does not end the stream)";
    return {};
}

}  // namespace

SoundCheck::SoundCheck() {
    // SDL's WAV reader plays what there is of a cut data chunk unless told to be strict.
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "verystrict", SDL_HINT_OVERRIDE);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) return;  // the game's mixer is open
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // Silence, whatever driver the environment asks for: nothing is played.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (started != 0) {
            unavailable_ = std::string("no audio (") + SDL_GetError() + ")";
            return;
        }
        audioStartedHere_ = true;
    }
    Mix_Init(kDecoders);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        unavailable_ = std::string("the mixer does not open (") + Mix_GetError() + ")";
        return;
    }
    openedHere_ = true;
}

SoundCheck::~SoundCheck() {
    SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION);
    if (openedHere_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audioStartedHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundCheck::problemWith(const std::string& path) {
    if (!unavailable_.empty()) return {};
    SDL_ClearError();
    StderrCapture capture;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    const std::string decoderSaid = firstLine(capture.finish());
    if (!chunk) {
        std::string why = Mix_GetError();
        return "does not decode (" + (why.empty() ? std::string("the decoder gives no reason") : why) + ")";
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const double decodedSeconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    const bool silent = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    if (endsWith(path, ".ogg")) {
        if (std::string problem = oggPagesProblem(path); !problem.empty()) return problem;
    }
    if (silent) {
        const std::string why = SDL_GetError();
        return "decodes to no sound" + (why.empty() ? std::string() : " (" + why + ")");
    }
    if (endsWith(path, ".mp3")) {
        if (std::optional<DeclaredLength> declared = declaredMp3Length(path)) {
            if (declared->seconds - decodedSeconds > kMissingFramesAllowed * declared->secondsPerFrame) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "is cut short (decodes to %.2f s of the %.2f s its header declares)",
                              decodedSeconds, declared->seconds);
                return text;
            }
        }
    }
    if (!decoderSaid.empty()) return "is damaged (the decoder says: " + decoderSaid.substr(0, 200) + ")";
    return {};
}

}  // namespace engine
