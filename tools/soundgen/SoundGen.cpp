// Makes the game's sound files: short synthesized effects and two music loops,
// written as 16-bit mono PCM WAV files. Every run writes the same bytes.
//
//   soundgen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Samples per second. Turning seconds into samples, advancing a tone's phase and filling in the
// WAV header all use this one number, so pitch and length stay right when it changes.
constexpr int RATE = 22050;
constexpr float PI = 3.14159265358979f;

using Samples = std::vector<float>;

// Repeatable noise: the same sequence on every machine.
class Noise {
public:
    // Steps a 32-bit congruential generator, whose unsigned overflow wraps by definition. The low
    // 8 bits are dropped because they repeat soonest. The 24 bits left fit a float exactly and map
    // to -1 up to just under 1.
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    }

private:
    // The fixed seed starts every Noise object on the same sequence, so a sound's hiss does not
    // depend on which sounds were made before it.
    std::uint32_t _state = 12345u;
};

// Cuts off the fraction of a sample: 0.5 s gives 11025 samples.
int Count(float inSeconds) {
    return static_cast<int>(inSeconds * RATE);
}

// Note 69 is 440 Hz and twelve notes double the pitch, so 57 gives 220 Hz and 81 gives 880 Hz.
float NoteHz(int inMidi) {
    return 440.f * std::pow(2.f, static_cast<float>(inMidi - 69) / 12.f);
}

// Adds a tone with a pitch that slides from one frequency to another and an envelope.
void AddTone(Samples& ioOut, float inStart, float inLength, float inFromHz, float inToHz, float inGain,
             const std::function<float(float)>& inWave, float inAttack = 0.005f, float inDecay = 0.f) {
    const int begin = Count(inStart);
    const int n = Count(inLength);
    // Only ever grows the buffer. The new part is silent and what is there stays, so calls can
    // overlap in time and come in any order.
    if (static_cast<int>(ioOut.size()) < begin + n) ioOut.resize(static_cast<std::size_t>(begin + n), 0.f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float hz = inFromHz + (inToHz - inFromHz) * u;
        // The phase is summed in cycles, sample by sample. Working it out as hz times t would bend
        // the pitch wrongly during a slide, because hz itself changes with i.
        phase += hz / RATE;
        // The attack rises in a straight line from zero, which avoids a click at the start. The
        // lower bound keeps an attack of 0 from dividing by zero.
        float env = std::min(1.f, t / std::max(inAttack, 1e-4f));
        // With a decay the level falls to about 37% after inDecay seconds, then again by the same
        // ratio. With inDecay at 0 it fades in a straight line over the whole length instead.
        env *= inDecay > 0 ? std::exp(-t / inDecay) : 1.f - u;
        ioOut[static_cast<std::size_t>(begin + i)] +=
            inGain * env * inWave(static_cast<float>(phase - std::floor(phase)));
    }
}

// The wave shapes take a position within one cycle, from 0 to 1, not an angle.
float Sine(float p) {
    return std::sin(2 * PI * p);
}
// Starts at its peak: 1 at p = 0, -1 at p = 0.5. The attack in AddTone hides that jump from
// silence.
float Triangle(float p) {
    return 4 * std::fabs(p - 0.5f) - 1;
}
// tanh flattens the tops of the sine, which reach about 0.995, and leaves the edges rounded, so it
// is softer than a true square wave.
float SoftSquare(float p) {
    return std::tanh(3 * Sine(p));
}

// Mixes in noise that starts at full level and fades. inDecay must be above zero, as it divides
// here without a lower bound. ioNoise moves on with each call, so repeated hits in one sound
// differ.
void AddNoise(Samples& ioOut, Noise& ioNoise, float inStart, float inLength, float inGain, float inDecay,
              float inSmoothing) {
    const int begin = Count(inStart);
    const int n = Count(inLength);
    if (static_cast<int>(ioOut.size()) < begin + n) ioOut.resize(static_cast<std::size_t>(begin + n), 0.f);
    float low = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float raw = ioNoise.Next();
        low +=
            (raw - low) * inSmoothing;  // smoothing near 1 keeps the hiss bright, small values make a thump
        ioOut[static_cast<std::size_t>(begin + i)] += inGain * std::exp(-t / inDecay) * low;
    }
}

Samples Pop() {
    Samples s;
    AddTone(s, 0, 0.16f, 880, 260, 0.7f, Sine, 0.002f, 0.05f);
    AddTone(s, 0, 0.08f, 1760, 900, 0.2f, Triangle, 0.001f, 0.02f);
    return s;
}

// The higher a partial, the faster it fades (0.07, 0.05, 0.03 s), as in struck glass or metal. The
// short noise burst is the moment of impact.
Samples Clink() {
    Samples s;
    Noise noise;
    AddTone(s, 0, 0.3f, 2093, 2093, 0.35f, Sine, 0.001f, 0.07f);
    AddTone(s, 0, 0.3f, 3136, 3100, 0.25f, Sine, 0.001f, 0.05f);
    AddTone(s, 0, 0.3f, 5274, 5200, 0.12f, Sine, 0.001f, 0.03f);
    AddNoise(s, noise, 0, 0.05f, 0.3f, 0.008f, 0.9f);
    return s;
}

// The main voice slides from inFrom to inTo. The second enters 0.05 s later at inTo and climbs a
// fifth, even when the first voice falls.
Samples Blip(float inFrom, float inTo) {
    Samples s;
    AddTone(s, 0, 0.14f, inFrom, inTo, 0.45f, Triangle, 0.004f, 0.06f);
    AddTone(s, 0.05f, 0.12f, inTo, inTo * 1.5f, 0.2f, Sine, 0.004f, 0.04f);
    return s;
}

Samples Click() {
    Samples s;
    Noise noise;
    AddTone(s, 0, 0.06f, 1400, 900, 0.5f, SoftSquare, 0.001f, 0.012f);
    AddNoise(s, noise, 0, 0.03f, 0.25f, 0.004f, 0.7f);
    return s;
}

// Notes one after another, each ringing on under the next.
Samples Arpeggio(const std::vector<int>& inNotes, float inStep, float inRing, float inGain) {
    Samples s;
    for (std::size_t i = 0; i < inNotes.size(); ++i) {
        // Starts are inStep apart while each note lasts inRing. Four notes at 0.06 s ringing 0.3 s
        // make 3 * 0.06 + 0.3 = 0.48 s.
        const float at = static_cast<float>(i) * inStep;
        AddTone(s, at, inRing, NoteHz(inNotes[i]), NoteHz(inNotes[i]), inGain, Triangle, 0.003f,
                inRing * 0.4f);
        AddTone(s, at, inRing, NoteHz(inNotes[i] + 12), NoteHz(inNotes[i] + 12), inGain * 0.3f, Sine, 0.003f,
                inRing * 0.25f);
    }
    return s;
}

// A level bought: a quick climb up a major chord.
Samples Upgrade() {
    return Arpeggio({72, 76, 79, 84}, 0.06f, 0.3f, 0.35f);
}

// A new shaft: the rock gives way with a thump, then a bright chord.
Samples Purchase() {
    Samples s;
    Noise noise;
    AddTone(s, 0, 0.3f, 140, 50, 0.6f, Sine, 0.002f, 0.1f);
    AddNoise(s, noise, 0, 0.25f, 0.35f, 0.06f, 0.25f);
    for (int note : {72, 76, 79, 84})
        AddTone(s, 0.12f, 0.6f, NoteHz(note), NoteHz(note), 0.14f, Triangle, 0.005f, 0.25f);
    return s;
}

// A foreman hired: a short call of two notes.
Samples Hire() {
    return Arpeggio({67, 72}, 0.12f, 0.35f, 0.4f);
}

// A boost: a sweep upwards with a shimmer on top.
Samples Boost() {
    Samples s;
    AddTone(s, 0, 0.45f, 300, 1200, 0.35f, SoftSquare, 0.01f, 0.2f);
    AddTone(s, 0.1f, 0.4f, 1500, 2600, 0.12f, Sine, 0.01f, 0.15f);
    return s;
}

// A reward box: the lid creaks, then coins sparkle.
Samples BoxOpen() {
    Samples s;
    Noise noise;
    AddNoise(s, noise, 0, 0.12f, 0.25f, 0.05f, 0.15f);
    AddTone(s, 0, 0.12f, 220, 180, 0.2f, SoftSquare, 0.01f, 0.05f);
    const Samples sparkle = Arpeggio({84, 88, 91, 96}, 0.05f, 0.25f, 0.22f);
    // The sparkle is built on its own and mixed in 0.1 s late. It outlasts the creak, so the
    // buffer must grow before the sum writes past its old end.
    const auto offset = static_cast<std::size_t>(Count(0.1f));
    if (s.size() < offset + sparkle.size()) s.resize(offset + sparkle.size());
    for (std::size_t i = 0; i < sparkle.size(); ++i) s[offset + i] += sparkle[i];
    return s;
}

// A loop of chords, bass and soft drums that joins its end to its start.
Samples Loop(const std::vector<std::vector<int>>& inChords, int inBassOffset, float inBeat, float inWarmth) {
    Samples s;
    Noise noise;
    const float bar = inBeat * 4;
    for (std::size_t c = 0; c < inChords.size(); ++c) {
        const float start = static_cast<float>(c) * bar;
        for (int note : inChords[c]) {
            // Note 57 with an inWarmth of 0.006 sounds at 220 Hz here and 221.32 Hz in the second
            // voice, so the pair swells about 1.3 times a second.
            AddTone(s, start, bar, NoteHz(note), NoteHz(note), 0.09f, Triangle, 0.08f, bar * 0.6f);
            // A second voice a little out of tune gives the old-tape warmth.
            AddTone(s, start, bar, NoteHz(note) * (1 + inWarmth), NoteHz(note) * (1 + inWarmth), 0.05f, Sine,
                    0.1f, bar * 0.6f);
        }
        // The first note of a chord is taken as its root, so a chord must not be empty. With an
        // offset of -24 the bass plays two octaves lower; on the third beat it moves up a fifth (7
        // notes).
        const int root = inChords[c].front() + inBassOffset;
        for (int b = 0; b < 4; ++b) {
            const float at = start + static_cast<float>(b) * inBeat;
            AddTone(s, at, inBeat * 0.9f, NoteHz(b == 2 ? root + 7 : root), NoteHz(b == 2 ? root + 7 : root),
                    0.22f, SoftSquare, 0.01f, inBeat * 0.5f);
            if (b % 2 == 0)
                AddTone(s, at, 0.25f, 110, 45, 0.5f, Sine, 0.002f, 0.08f);  // kick
            else
                AddNoise(s, noise, at, 0.2f, 0.18f, 0.05f, 0.35f);             // snare
            AddNoise(s, noise, at + inBeat / 2, 0.06f, 0.06f, 0.015f, 0.95f);  // hat
        }
    }
    // Sets the length to whole bars, whatever the rounding of single notes came to, so the beat
    // stays even when playback jumps back to the start. Four bars of 2.4 s make 9.6 s.
    s.resize(static_cast<std::size_t>(Count(bar * static_cast<float>(inChords.size()))));
    return s;
}

bool WriteWav(const std::string& inPath, Samples inSamples) {
    float peak = 0;
    for (float v : inSamples) peak = std::max(peak, std::fabs(v));
    // Loud mixes are turned down as a whole, which keeps their shape where clipping would distort
    // it. A peak of 1.9 gives a scale of 0.5; a peak of 0.95 or less is left as it is.
    const float scale = peak > 0.95f ? 0.95f / peak : 1.f;
    std::vector<std::int16_t> pcm(inSamples.size());
    for (std::size_t i = 0; i < inSamples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(inSamples[i] * scale, -1.f, 1.f) * 32767));
    std::ofstream out(inPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // WAV numbers are little-endian. Writing byte by byte gives the same file whatever the byte
    // order of the machine.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(RATE);
    // Bytes per second, then bytes per sample frame (2) and bits per sample (16). These must agree
    // with mono 16-bit data, or players misread the file.
    put32(RATE * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (std::int16_t v : pcm) put16(static_cast<std::uint16_t>(v));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <output folder>\n";
        return 2;
    }
    const std::string dir = argv[1];
    struct File {
        const char* Name;
        Samples Data;
    };
    // Every sound is made in memory before the first file is opened.
    const std::vector<File> files = {
        {"bgm_04_lobby_chill_lofi_retro.wav",
         Loop({{57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}, {52, 55, 59, 62}}, -24, 0.6f, 0.006f)},
        {"bgm_02_deep_shaft.wav",
         Loop({{50, 53, 57}, {48, 52, 55}, {46, 50, 53}, {45, 48, 52}}, -24, 0.5f, 0.004f)},
        {"pomodoro_released.wav", Pop()},
        {"card_released.wav", Clink()},
        {"popup_open.wav", Blip(520, 880)},
        {"popup_close.wav", Blip(880, 440)},
        {"button.wav", Click()},
        {"facility_upgrade.wav", Upgrade()},
        {"shaft_purchase.wav", Purchase()},
        {"foreman_hire.wav", Hire()},
        {"foreman_boost.wav", Boost()},
        {"box_open.wav", BoxOpen()},
    };
    // Stops at the first file that fails and leaves those already written. The output folder must
    // exist, as opening a file does not create it.
    for (const auto& f : files) {
        const std::string path = dir + "/" + f.Name;
        if (!WriteWav(path, f.Data)) {
            std::cerr << "soundgen: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
