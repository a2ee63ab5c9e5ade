// The game's sound effects, synthesised from code: each one short, shaped so it
// starts and ends in silence, and normalised below full scale.
#pragma once

#include <string>
#include <vector>

#include "catalogue/ResourceCatalogue.h"

constexpr int kSampleRate = 44100;

// Mono samples in -1..1 for the sound; the same sound always gives the same samples.
std::vector<float> SynthesiseSound(SoundId id);

// Writes 16-bit mono PCM WAV at kSampleRate.
bool WriteWav(const std::vector<float>& samples, const std::string& file);
