// How long a recording takes to become ready: a new libvlc player on a generated 1-minute
// WAV, from its creation until it reports the file loaded, as the media window waits for
// it after "-M" or a drop. The reference in the same run is a bare libvlc program doing
// the same (a new instance with the player's arguments, the media, play, the first
// playing event); the ratio is ours against it. libvlc's plugin cache (plugins.dat, kept
// by Debian's libvlc-bin) decides most of both: without it every new instance scans all
// its plugins. The counter `plugin_cache` says whether the cache was there.
#include "support/BenchInputs.h"

#include "player/MediaEventHandler.h"
#include "player/Player.h"
#include "player/VlcPlayer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vlc/vlc.h>

using Clock = std::chrono::steady_clock;
using zt::player::MediaEventHandler;

namespace {

// The arguments of the player's own instance; the dummy output keeps a machine without a
// sound device from deciding the figures.
const char* const kVlcArguments[] = {"--ignore-config", "--file-caching=60000", "--no-xlib",
                                     "--audio-time-stretch", "--aout=adummy", "--quiet"};

bool pluginCachePresent() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&libvlc_new), &info) || !info.dli_fname) return false;
  const std::filesystem::path library = std::filesystem::canonical(info.dli_fname);
  return std::filesystem::exists(library.parent_path() / "vlc" / "plugins" / "plugins.dat");
}

class LoadWaiter : public MediaEventHandler {
 public:
  void onLengthChanged() override {}
  void onPositionChanged() override {}
  void onMediaEnd() override {}
  void setFakeplay(bool) override {}
  void onMediaStateChanged(MediaState state) override {
    if (state != MEDIA_STATE_LOADED) return;
    std::lock_guard<std::mutex> lock(mutex);
    loaded = true;
    cv.notify_all();
  }
  bool wait() {
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, std::chrono::seconds(30), [this] { return loaded; });
  }
  void reset() {
    std::lock_guard<std::mutex> lock(mutex);
    loaded = false;
  }

 private:
  std::mutex mutex;
  std::condition_variable cv;
  bool loaded = false;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const std::string& oneMinuteWav() {
  static const std::string path = zt::bench::recording("wav", 1);
  return path;
}

// The player's way: the media window's factory call and open, until "loaded".
double openWithPlayer(const std::string& path, LoadWaiter& waiter) {
  waiter.reset();
  const auto start = Clock::now();
  std::unique_ptr<zt::player::Player> player(zt::player::Player::createVlcPlayer(&waiter, 0));
  if (!player->open(path.c_str()) || !waiter.wait()) return -1;
  const double elapsed = seconds(Clock::now() - start);
  player->pause();
  return elapsed;
}

void onBarePlaying(const libvlc_event_t*, void* data) {
  static_cast<LoadWaiter*>(data)->onMediaStateChanged(MediaEventHandler::MEDIA_STATE_LOADED);
}

// A bare libvlc program: instance, media, play, the first playing event.
double openWithBareLibvlc(const std::string& path, LoadWaiter& waiter) {
  waiter.reset();
  const auto start = Clock::now();
  libvlc_instance_t* instance =
      libvlc_new(static_cast<int>(std::size(kVlcArguments)), kVlcArguments);
  if (!instance) return -1;
  libvlc_media_player_t* player = libvlc_media_player_new(instance);
  libvlc_event_attach(libvlc_media_player_event_manager(player), libvlc_MediaPlayerPlaying,
                      onBarePlaying, &waiter);
  libvlc_media_t* media = libvlc_media_new_path(instance, path.c_str());
  libvlc_media_player_set_media(player, media);
  const bool started = libvlc_media_player_play(player) == 0 && waiter.wait();
  const double elapsed = seconds(Clock::now() - start);
  libvlc_media_player_stop(player);
  libvlc_media_release(media);
  libvlc_media_player_release(player);
  libvlc_release(instance);
  return started ? elapsed : -1;
}

void BM_OpenOneMinuteWavUntilLoaded(benchmark::State& state) {
  const std::string& path = oneMinuteWav();
  if (path.empty()) {
    state.SkipWithError("cannot generate the recording");
    return;
  }
  zt::player::VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"});
  LoadWaiter waiter;
  // The player's first instance also checks once whether the sound output plays; that
  // belongs to the program's start, not to every open.
  openWithPlayer(path, waiter);
  double ours = 0, bare = 0;
  for (auto _ : state) {
    const double player = openWithPlayer(path, waiter);
    const double reference = openWithBareLibvlc(path, waiter);
    if (player < 0 || reference < 0) {
      state.SkipWithError("libvlc did not load the recording");
      return;
    }
    state.SetIterationTime(player);
    ours += player;
    bare += reference;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["player_s"] = ours / n;
  state.counters["bare_libvlc_s"] = bare / n;
  state.counters["ratio"] = ours / bare;
  state.counters["plugin_cache"] = pluginCachePresent() ? 1 : 0;
}
BENCHMARK(BM_OpenOneMinuteWavUntilLoaded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A new libvlc instance alone: the part of an open that the plugin cache decides.
void BM_NewLibvlcInstance(benchmark::State& state) {
  for (auto _ : state) {
    libvlc_instance_t* instance =
        libvlc_new(static_cast<int>(std::size(kVlcArguments)), kVlcArguments);
    if (!instance) {
      state.SkipWithError("libvlc refused the instance");
      return;
    }
    libvlc_release(instance);
  }
  state.counters["plugin_cache"] = pluginCachePresent() ? 1 : 0;
}
BENCHMARK(BM_NewLibvlcInstance)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
