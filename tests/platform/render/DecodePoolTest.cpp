#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "platform/render/DecodePool.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/storage/Files.h"
#include "support/HeadlessFixture.h"

namespace {

// A picture with soft alpha edges and a pattern that differs per seed, as PNG bytes.
std::vector<uint8_t> Png(int w, int h, int seed, const std::filesystem::path& folder) {
  engine::Image image{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.rgba.insert(image.rgba.end(),
                        {static_cast<uint8_t>(x * 3 + seed), static_cast<uint8_t>(y * 5 + seed * 7),
                         static_cast<uint8_t>((x ^ y) + seed), static_cast<uint8_t>((x * y + seed) % 256)});
    }
  }
  const auto file = folder / std::string("p").append(std::to_string(seed)).append(".png");
  EXPECT_TRUE(engine::ImageFile::SavePng(file, image));
  return *engine::Files::ReadAllBytes(file);
}

// Pictures decoded and prepared on worker threads, many at once, are byte for byte what the
// same work gives done one after another on the calling thread.
TEST(DecodePool, GivesTheSamePixelsAsDecodingInLine) {
  const auto folder = testkit::MakeTempDir("decode-pool");
  std::vector<std::vector<uint8_t>> pngs;
  for (int i = 0; i < 24; ++i) pngs.push_back(Png(40 + i * 13, 30 + (i * 7) % 250, i, folder));
  auto prepare = [](const std::vector<uint8_t>& png, int i) {
    auto image = engine::ImageFile::DecodePng(png.data(), png.size());
    if (!image) return std::vector<engine::MipLevel>{};
    return i % 2 ? engine::SpriteAtlas::Cell(*image) : engine::MipLevel::Chain(std::move(*image), 1000);
  };
  engine::DecodePool pool(6);
  std::vector<std::shared_future<std::vector<engine::MipLevel>>> parallel;
  for (int i = 0; i < 24; ++i)
    parallel.push_back(pool.Submit([&, i] { return prepare(pngs[static_cast<size_t>(i)], i); }));
  for (int i = 0; i < 24; ++i) {
    const std::vector<engine::MipLevel> serial = prepare(pngs[static_cast<size_t>(i)], i);
    const std::vector<engine::MipLevel>& got = parallel[static_cast<size_t>(i)].get();
    ASSERT_FALSE(serial.empty());
    ASSERT_EQ(got.size(), serial.size()) << "picture " << i;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].width, serial[k].width);
      EXPECT_EQ(got[k].height, serial[k].height);
      ASSERT_EQ(got[k].rgba, serial[k].rgba) << "picture " << i << ", level " << k;
    }
  }
  std::filesystem::remove_all(folder);
}

// A pool being destroyed still runs what it was given: no waiting upload is left without pixels.
TEST(DecodePool, FinishesQueuedJobsBeforeStopping) {
  std::vector<std::shared_future<int>> results;
  {
    engine::DecodePool pool(1);
    for (int i = 0; i < 50; ++i) results.push_back(pool.Submit([i] { return i * i; }));
  }
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(results[static_cast<size_t>(i)].wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(results[static_cast<size_t>(i)].get(), i * i);
  }
}

}  // namespace
