/*
 * Checks that PngConversionPool turns BMP files into PNGs with one, three and zero requested
 * threads, that Wait(k) reports job k's outcome with a reason on failure, and that the pool ends
 * without any Wait.
 */
#include "banks/png_conversion_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banks/media_convert.h"
#include "tests/banks/media_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::TempDir;

TEST(PngConversionPool, HandsBackEveryResultInOrderAndTheFailuresWithTheirReason) {
  TempDir dir;
  std::vector<testing::RgbPicture> pictures;
  std::vector<PngConversionPool::Job> jobs;
  // Pattern pictures of varying sizes are written as PNG and converted to BMP to make each job's
  // input; job 7 points at a BMP that does not exist.
  for (int k = 0; k < 24; ++k) {
    pictures.push_back(testing::PatternPicture(3 + k, 2 + k % 5, k));
    const std::string png = dir.File("in" + std::to_string(k) + ".png");
    const std::string bmp = dir.File("in" + std::to_string(k) + ".bmp");
    testing::WritePng(png, pictures.back());
    std::string why;
    ASSERT_TRUE(ConvertPictureToBmp(png, bmp, why)) << why;
    jobs.push_back(
        {k == 7 ? dir.File("missing.bmp") : bmp, dir.File("out" + std::to_string(k) + ".png")});
  }
  for (unsigned threads : {1u, 3u, 0u}) {
    PngConversionPool pool(jobs, threads);
    for (size_t k = 0; k < jobs.size(); ++k) {
      std::string why;
      if (k == 7) {
        EXPECT_FALSE(pool.Wait(k, why));
        EXPECT_FALSE(why.empty());
        continue;
      }
      ASSERT_TRUE(pool.Wait(k, why)) << why;
      // Each output must hold exactly the pixels of the picture it started from.
      EXPECT_EQ(testing::ReadPngRgb(jobs[k].pngPath), pictures[k]) << k;
    }
  }
}

TEST(PngConversionPool, EndsCleanlyWhenNobodyWaits) {
  TempDir dir;
  // Fifty failing jobs, and then an empty job list, must each let the destructor return with no
  // Wait call.
  std::vector<PngConversionPool::Job> jobs(50, {dir.File("missing.bmp"), dir.File("x.png")});
  { PngConversionPool pool(jobs, 2); }
  { PngConversionPool empty({}, 2); }
}

}  // namespace
}  // namespace vornet
