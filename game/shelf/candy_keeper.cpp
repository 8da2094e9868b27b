// The game's shelf and the thread that writes its candies: the capture hands a picture over and
// goes on with the frame; the picture is brought to the kept size, encoded and added here.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/log.hpp"
#include "game/shelf/candy_shelf.hpp"

namespace shelf {
namespace fs = std::filesystem;

namespace {

/// Brings a capture of any size to the kept size: the middle 9:16 of it (a wide screen shows
/// more on the sides, never more candy), scaled.
engine::Image ToKeptSize(const engine::Image& picture) {
  if (picture.width == kPictureWidth && picture.height == kPictureHeight) return picture;
  int w = picture.width, h = picture.height;
  // Cross-multiplying compares the two shapes without rounding, and 64 bits keep the products from
  // overflowing. At 9:16, a 1920x1080 capture is cut to a width of 607 with 656 columns skipped on
  // the left; a 1080x2400 one keeps 1920 rows and skips the first 240.
  if (static_cast<std::int64_t>(w) * kPictureHeight > static_cast<std::int64_t>(h) * kPictureWidth) {
    w = static_cast<int>(static_cast<std::int64_t>(h) * kPictureWidth / kPictureHeight);
  } else {
    h = static_cast<int>(static_cast<std::int64_t>(w) * kPictureHeight / kPictureWidth);
  }
  engine::Image out;
  out.width = kPictureWidth;
  out.height = kPictureHeight;
  out.pixels.resize(static_cast<size_t>(kPictureWidth) * kPictureHeight * 4);
  const int x0 = (picture.width - w) / 2, y0 = (picture.height - h) / 2;
  // Bilinear in straight alpha weighted by alpha (a candy's soft edge keeps its colour).
  auto source = [&](double f, int length, int offset, int limit, int& i0, int& i1, double& t) {
    // Pixel centres sit at half positions, hence the 0.5. With 4 source pixels, 8 wanted and no
    // offset, the second target has f = 0.1875 and lands at 0.25: pixel 0 blended with a quarter
    // of pixel 1. The first would land at -0.25 and is held at 0.
    const double at = std::clamp(f * length - 0.5, 0.0, length - 1.0) + offset;
    i0 = std::clamp(static_cast<int>(at), 0, limit - 1);
    i1 = std::min(i0 + 1, limit - 1);
    t = at - i0;
  };
  for (int y = 0; y < kPictureHeight; ++y) {
    int sy0 = 0, sy1 = 0;
    double ty = 0;
    source((y + 0.5) / kPictureHeight, h, y0, picture.height, sy0, sy1, ty);
    for (int x = 0; x < kPictureWidth; ++x) {
      int sx0 = 0, sx1 = 0;
      double tx = 0;
      source((x + 0.5) / kPictureWidth, w, x0, picture.width, sx0, sx1, tx);
      double acc[4] = {0, 0, 0, 0};
      const int xs[2] = {sx0, sx1}, ys[2] = {sy0, sy1};
      const double wx[2] = {1 - tx, tx}, wy[2] = {1 - ty, ty};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const uint8_t* p = &picture.pixels[(static_cast<size_t>(ys[j]) * picture.width + xs[i]) * 4];
          // An opaque red pixel and a fully transparent one in equal parts give full red at alpha
          // 128, because the transparent one adds no colour.
          const double a = p[3] * wx[i] * wy[j];
          acc[0] += p[0] * a;
          acc[1] += p[1] * a;
          acc[2] += p[2] * a;
          acc[3] += a;
        }
      }
      uint8_t* q = &out.pixels[(static_cast<size_t>(y) * kPictureWidth + x) * 4];
      // With no alpha at all the colour keeps the zeros from resize, and a division by zero is
      // avoided.
      if (acc[3] > 0) {
        for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3] + 0.5, 0.0, 255.0));
      }
      q[3] = static_cast<uint8_t>(std::clamp(acc[3] + 0.5, 0.0, 255.0));
    }
  }
  return out;
}

struct Keeper {
  std::mutex mutex;
  std::condition_variable wake;
  struct Job {
    engine::Image picture;
    std::int64_t madeAt = 0;
    // The shelf that was current when the candy was handed over, kept alive until the job is done.
    std::shared_ptr<CandyShelf> shelf;
  };
  std::deque<Job> jobs;
  bool stopping = false;
  std::thread thread;
  // An empty-path shelf serves until OpenGameShelf runs, so GameShelf never returns null.
  std::shared_ptr<CandyShelf> shelf = std::make_shared<CandyShelf>(fs::path());
  bool failureLogged = false;

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and everything is written
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      std::string why;
      // Scaling and writing run without the lock, so a frame calling KeepCandy does not wait for
      // them.
      if (!job.shelf->Add(ToKeptSize(job.picture), job.madeAt, &why)) {
        std::lock_guard lock(mutex);
        if (!failureLogged) {
          failureLogged = true;
          engine::LogWarning("Candy shelf: a candy could not be kept (" + why + "); the shelf stays as it was");
        }
      }
    }
  }

  // Lets the worker empty the queue, then joins it. The lock is released before the join, since
  // the worker needs it to take jobs and see the flag; clearing the flag afterwards lets a later
  // worker wait for jobs again.
  void Finish() {
    {
      std::lock_guard lock(mutex);
      if (!thread.joinable()) return;
      stopping = true;
    }
    wake.notify_all();
    thread.join();
    std::lock_guard lock(mutex);
    stopping = false;
  }

  ~Keeper() { Finish(); }
};

Keeper& TheKeeper() {
  static Keeper keeper;
  return keeper;
}

}  // namespace

void OpenGameShelf(const fs::path& dataDir) {
  Keeper& k = TheKeeper();
  // Candies queued for the old shelf are written first. Finish takes the mutex itself, so it has
  // to run before the lock below.
  k.Finish();
  std::lock_guard lock(k.mutex);
  k.shelf = std::make_shared<CandyShelf>(ShelfFolder(dataDir));
  k.failureLogged = false;
}

std::shared_ptr<CandyShelf> GameShelf() {
  Keeper& k = TheKeeper();
  std::lock_guard lock(k.mutex);
  return k.shelf;
}

void KeepCandy(engine::Image picture, std::int64_t madeAt) {
  if (picture.Empty()) return;
  Keeper& k = TheKeeper();
  {
    std::lock_guard lock(k.mutex);
    k.jobs.push_back({std::move(picture), madeAt, k.shelf});
    // The worker starts with the first candy, and again with the first one after a Finish.
    if (!k.thread.joinable()) k.thread = std::thread([&k] { k.Run(); });
  }
  k.wake.notify_one();
}

void FinishKeeping() { TheKeeper().Finish(); }

}  // namespace shelf
