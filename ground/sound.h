// Sound (modules Mod_Resource and Mod_Sound): the six common sounds and the voice folder, and
// playback on the sound device handed in at start-up. All common sounds share channel 0, so each
// cuts the one before (the background music included); each seat (RelPos 0..3) has its own voice
// channel 1..4. GUI thread only; every call returns at once.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/sound/device.h"
#include "platform/vb/vb_array.h"

namespace morvast {

// 1 majiang.wav (music), 2 dapai.wav, 3 qupai.wav, 4 xipai.wav, 5 zhise.wav, 6 tishi.wav; the rest
// empty.
extern vb::VbArray<QString, 0, 100> SoundFile;
// The voice clips' folder, ending in '/'.
extern QString voicePath;
// Flags (-1 on): sounds may play (callers test it), the music is wanted, system sounds.
extern int16_t SoundOn;
extern int16_t MusicOn;
extern int16_t SystemSoundOn;

// Fills SoundFile(1..6) with appPath + "/../common/music/<file>" and voicePath with
// appPath + "/../common/morvast/".
void InitSoundPath(const QString& appPath);

// Takes the program's sound device (it must outlive every later call) and opens it; a device that
// cannot open sets SoundOn to 0.
void InitSound(sound::Device& device);
// Drops the device after stopping every channel and closing it (the end of the program, tests).
void ReleaseSound();

// The file of a voice clip path (voicePath and a clip name) as it lies in the folder, found
// without regard to case; empty when there is none.
QString FindVoiceClip(const QString& path);

// Plays the file on the shared channel, looped when `looping` is not 0. Stopping the previous sound
// failing sets SoundOn to 0; a file that cannot be loaded plays nothing and leaves SoundOn alone.
void PlaySound(const QString& fileName, int16_t looping, int16_t unused = 0);
// The path of the last PlaySound call, also when nothing could play it (the state dump's).
extern QString lastSoundPath;
// What each channel holds since its last successful play: the file and whether it loops; empty
// after a stop or before any play (the state dump's).
struct ChannelSound {
  QString file;
  bool loop = false;
};
extern vb::VbArray<ChannelSound, 0, sound::kChannels - 1> channelSounds;
// While SoundOn is -1: SoundFile(index) once on the shared channel at full volume.
void PlayEffect(long index);
// Stops and rewinds the shared channel when it holds a sound; a failure sets SoundOn to 0.
void StopSound();
// v 0..3000: the shared channel's volume := v - 3000 hundredths of a decibel. Other values, or no
// sound yet, change nothing; a failure sets SoundOn to 0.
void SetSoundVolume(int v);
// Plays the clip once on the seat's voice channel (seat 0..3; any other does nothing) after
// stopping the seat's previous clip, at -8 dB. Failures are passed over and never change SoundOn.
void PlayVoice(const QString& fileName, int seat);

}  // namespace morvast
