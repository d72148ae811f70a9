/*
 * Renders a clip to PCM. RenderClip either copies the clip's own samples or picks a renderer by
 * recipe name, which writes into a zeroed mono buffer that Level then scales. Tones, sweeps and
 * noise share PulseAt for timing and Envelope for loudness, while melodies run on their own grid
 * of steps. Levelling comes last because mixing and echo can push samples beyond 1.
 */
#include "desktop/audio/synth/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/clip_recipes.h"

namespace tiptoe {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
// Rendered clips peak a hair under their volume so rounding to 16 bits never wraps.
constexpr float kHeadroom = 0.98f;

class Noise {
 public:
  explicit Noise(const std::string& seedText) {
    for (char c : seedText) state_ = (state_ ^ static_cast<std::uint8_t>(c)) * 16777619u;  // FNV-1a
    // Zero would stay zero through every shift and xor below, giving no noise at all.
    if (state_ == 0) state_ = 1;
  }
  // Uniform in -1…1.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1 and the largest value lands just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  float Next01() { return 0.5f * (Next() + 1); }

 private:
  std::uint32_t state_ = 2166136261u;
};

float Oscillate(double phase, Waveform shape) {
  // Phase counts cycles, so only its fraction matters. The triangle runs from -1 at 0 through 0 at
  // 0.25 to 1 at 0.5 and back.
  const double p = phase - std::floor(phase);
  switch (shape) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTau * p));
    case Waveform::Square: return p < 0.5 ? 0.8f : -0.8f;  // squares sound louder at equal peaks
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Waveform::Saw: return static_cast<float>(2 * p - 1) * 0.8f;
  }
  return 0;
}

// Drops the fraction and clamps to the four shapes: 2.7 becomes 2 and 9 becomes 3.
Waveform WaveformOf(float value) { return static_cast<Waveform>(std::clamp(static_cast<int>(value), 0, 3)); }

// A linear attack and release inside a note or pulse of `span` seconds, with an optional
// exponential decay after the attack.
float Envelope(double t, double span, float attack, float release, float decay = 0) {
  const double in = attack > 0 ? t / attack : 1;
  const double out = release > 0 ? (span - t) / release : 1;
  const double fade = decay > 0 ? std::exp(-decay * std::max(0.0, t - attack)) : 1;
  // The smaller ramp wins, so a short note whose attack and release overlap never reaches full
  // level: span, attack and release of 0.1 peak at 0.5. A moment past the span clamps to 0. A
  // decay of 5 leaves about 37% after 0.2 seconds.
  return static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0) * fade);
}

// Twelve notes make an octave: 69 is 440 Hz, 81 is 880 and 57 is 220.
double MidiFrequency(float note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double Vibrato(double t, float rate, float depthSemitones) {
  if (rate <= 0 || depthSemitones <= 0) return 1;
  // A factor on the pitch, not an offset: a depth of 12 swings between half and double.
  return std::pow(2.0, depthSemitones / 12.0 * std::sin(kTau * rate * t));
}

// Where in its pulse a moment falls: the pulse's local time and length, or none past the last.
struct PulseTime {
  bool inside = false;
  double local = 0, span = 0;
};

PulseTime PulseAt(double t, double length, const RecipeValues& v) {
  const int pulses = std::max(1, static_cast<int>(v["pulses"]));
  // Without an interval the pulses share the clip evenly: 4 pulses in 2 seconds start every 0.5,
  // so t = 1.3 is pulse 2 at local time 0.3.
  const double spacing = v["interval"] > 0 ? v["interval"] : length / pulses;
  const int index = static_cast<int>(t / spacing);
  if (index >= pulses) return {};
  const double start = index * spacing;
  // The clip's end cuts a pulse short: with an interval of 0.4 in a 1-second clip, the pulse
  // starting at 0.8 spans 0.2, so its release still fits.
  return {true, t - start, std::min(spacing, length - start)};
}

// Tones and sweeps: one oscillator whose pitch follows `pitch(pulse progress 0…1)`.
template <class Pitch>
void RenderOscillator(std::vector<float>& out, int rate, double length, const RecipeValues& v, Noise& noise, Pitch pitch) {
  const Waveform shape = WaveformOf(v["waveform"]);
  const float noiseShare = v["noise"];
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const PulseTime p = PulseAt(t, length, v);
    // Time only moves forward, so nothing sounds after this; the rest of the buffer stays at zero.
    if (!p.inside) break;
    const double f = pitch(p.span > 0 ? p.local / p.span : 0) * Vibrato(t, v["vibratoRate"], v["vibratoDepth"]);
    // Phase is summed sample by sample, so a moving pitch bends the wave without jumps, which
    // would click.
    phase += f / rate;
    const float voice = (1 - noiseShare) * Oscillate(phase, shape) + noiseShare * noise.Next();
    out[i] = voice * Envelope(p.local, p.span, v["attack"], v["release"], v["decay"]);
  }
}

void RenderNoise(std::vector<float>& out, int rate, double length, const RecipeValues& v, Noise& noise) {
  const float from = v["cutoff"];
  const float to = v["cutoffEnd"] > 0 ? v["cutoffEnd"] : from;
  const float crackle = v["crackle"];
  const float body = v["body"];
  float filtered = 0, pop = 0, bodyPhase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const PulseTime p = PulseAt(t, length, v);
    if (!p.inside) break;
    const double progress = p.span > 0 ? p.local / p.span : 0;
    // Glides by equal ratios: from 4000 to 1000 the corner passes 2000 halfway through the pulse.
    const double corner = from * std::pow(static_cast<double>(to) / from, progress);
    // The coefficient of a one-pole low-pass filter, with the corner held below half the sample
    // rate.
    const float alpha = static_cast<float>(1 - std::exp(-kTau * std::min(corner, rate * 0.45) / rate));
    filtered += alpha * (noise.Next() - filtered);
    float sample = filtered;
    if (crackle > 0) {
      // The chance is per sample: a crackle of 1 at 44100 Hz gives about 88 pops a second. Each
      // pop then fades by 3% a sample, halving in about 23.
      if (noise.Next01() < crackle * 0.002f) pop = noise.Next() > 0 ? 1.0f : -1.0f;
      sample = sample * (1 - 0.5f * crackle) + pop;
      pop *= 0.97f;
    }
    if (body > 0) {
      // A thump: a sine falling to a third of its pitch, dying away fast.
      bodyPhase += static_cast<float>(body * (1 - 0.66 * progress) / rate);
      sample = 0.5f * sample + static_cast<float>(std::sin(kTau * bodyPhase) * std::exp(-p.local * 18));
    }
    out[i] = sample * Envelope(p.local, p.span, v["attack"], v["release"], v["decay"]);
  }
}

// Echo taps that wrap around the end of the clip, so a looping track carries its tail into
// its own beginning.
void AddCircularEcho(std::vector<float>& out, std::size_t delay, float feedback) {
  if (feedback <= 0 || delay == 0 || delay >= out.size()) return;
  // Taps read this untouched copy; reading the buffer being written would echo the echoes again.
  const std::vector<float> dry = out;
  const std::size_t n = dry.size();
  float gain = feedback;
  // Each tap is quieter by the feedback, which must be below 1 for the loop to end; 0.5 gives six
  // taps.
  for (std::size_t tap = 1; gain > 0.01f; ++tap, gain *= feedback) {
    const std::size_t shift = (tap * delay) % n;
    // Adding n first keeps the unsigned subtraction from going below zero: with n = 10 and shift =
    // 3, sample 1 takes dry sample 8.
    for (std::size_t i = 0; i < n; ++i) out[i] += gain * dry[(i + n - shift) % n];
  }
}

void RenderMelody(std::vector<float>& out, int rate, const RecipeValues& v) {
  const std::span<const float> notes = v.notes();
  if (notes.empty()) return;
  // Seconds per step: tempo 120 with 2 steps per beat gives 0.25. A noteLength of 0.8 then sounds
  // for 0.2 and leaves a gap.
  const double step = 60.0 / v["tempo"] / std::max(1.0f, v["stepsPerBeat"]);
  const double sounding = step * v["noteLength"];
  const Waveform shape = WaveformOf(v["waveform"]);
  const float drone = v["drone"];
  const double droneFrequency = drone > 0 ? MidiFrequency(drone) : 0;
  double phase = 0, dronePhase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const auto index = static_cast<std::size_t>(t / step);
    const float note = notes[index % notes.size()];
    const double local = t - static_cast<double>(index) * step;
    float sample = 0;
    // A note of 0 or less is a rest. The phase waits through rests and gaps.
    if (note > 0 && local < sounding) {
      phase += MidiFrequency(note) / rate;
      sample = Oscillate(phase, shape) * Envelope(local, sounding, v["attack"], v["release"]);
    }
    if (droneFrequency > 0) {
      dronePhase += droneFrequency / rate;
      // The drone swells between half and full level once every 4 seconds.
      const double swell = 0.75 + 0.25 * std::sin(kTau * 0.25 * t);
      sample += v["droneVolume"] * static_cast<float>(swell * std::sin(kTau * dronePhase));
    }
    out[i] = sample;
  }
  // The echo follows half a beat later: 0.25 seconds at tempo 120.
  AddCircularEcho(out, static_cast<std::size_t>(step * v["stepsPerBeat"] * 0.5 * rate), v["echo"]);
}

void Level(std::vector<float>& samples, float volume) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // Silence has no peak to divide by and stays as it is.
  if (peak <= 0) return;
  // A peak of 2 at volume 0.5 gives a gain of 0.245, which brings that peak to 0.49.
  const float gain = std::clamp(volume, 0.0f, 1.0f) * kHeadroom / peak;
  for (float& s : samples) s *= gain;
}

}  // namespace

Result<Pcm> RenderClip(const AudioClip& clip) {
  const std::string name = "clip '" + clip.name + "'";
  if (clip.frequency < 1000 || clip.frequency > 192000)
    return Result<Pcm>::Fail(name + " has an unplayable sample rate " + std::to_string(clip.frequency));
  if (!clip.samples.empty()) {
    if (clip.channels < 1 || clip.channels > 8)
      return Result<Pcm>::Fail(name + " has " + std::to_string(clip.channels) + " channels");
    Pcm pcm{clip.frequency, clip.channels, clip.samples};
    // A clip's own samples are only clamped, not levelled, so they keep their recorded loudness.
    for (float& s : pcm.samples) s = std::clamp(s, -1.0f, 1.0f);
    return pcm;
  }
  const ClipRecipe* recipe = FindClipRecipe(clip.recipe);
  if (!recipe) return Result<Pcm>::Fail(name + " has no samples and no known recipe ('" + clip.recipe + "')");
  const RecipeValues v(*recipe, clip.recipeParams);
  const int rate = clip.frequency;
  // A negative length becomes an empty result, which SdlMixer reports as having no samples.
  const double length = std::max(0.0f, clip.length);
  Pcm pcm{rate, 1, std::vector<float>(static_cast<std::size_t>(std::llround(length * rate)), 0.0f)};
  Noise noise(clip.name);
  if (recipe->name == "tone") {
    RenderOscillator(pcm.samples, rate, length, v, noise, [f = v["frequency"]](double) { return f; });
  } else if (recipe->name == "sweep") {
    const double from = v["from"], to = v["to"];
    // Halfway from 200 to 800 the exponential curve is at 400, the linear one at 500.
    const bool exponential = v["curve"] >= 0.5f;
    RenderOscillator(pcm.samples, rate, length, v, noise, [=](double progress) {
      return exponential ? from * std::pow(to / from, progress) : from + (to - from) * progress;
    });
  } else if (recipe->name == "noise") {
    RenderNoise(pcm.samples, rate, length, v, noise);
  } else {
    // Every other recipe name is rendered as a melody, so a new kind needs its own branch above.
    RenderMelody(pcm.samples, rate, v);
  }
  Level(pcm.samples, v["volume"]);
  return pcm;
}

}  // namespace tiptoe
