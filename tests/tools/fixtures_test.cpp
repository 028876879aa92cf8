/*
 * Checks that the fixture writer lays out the local stations, remote stations and payment modes
 * tables byte for byte as the data modules create them. For each table, one temporary folder gets
 * it from the module's create function through a Context, and another gets it from the fixture
 * writer. The two files are then compared record by record.
 */
#include "tools/fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/context.h"
#include "data/local_stations.h"
#include "data/payment_modes.h"
#include "data/remote_stations.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::fixtures {
namespace {

// The tables the fixture writer makes for tests lie in the same bytes as the
// ones the data modules create: a layout that drifted in either would show.
TEST(FixtureTablesTest, DefaultTablesAreThoseThisSystemCreates) {
  // Each case pairs a table file and its record length with the fixture writer and the module
  // function that makes it.
  const struct {
    std::string_view file;
    std::size_t record_length;
    std::function<bool(const std::string&)> write;
    std::function<void(data::Context&)> create;
  } kCases[] = {
      {data::kLocalStationsFile, data::kLocalStationRecordLength,
       [](const std::string& path) { return write_local_stations(path, {}); },
       data::ensure_local_stations},
      {data::kRemoteStationsFile, data::kRemoteStationRecordLength,
       [](const std::string& path) { return write_remote_stations(path, {}); },
       data::ouvre_postes_distants},
      {data::kPaymentModesFile, data::kPaymentModeRecordLength,
       [](const std::string& path) {
         // These seven modes, in this order, must be the ones ensure_payment_modes creates, or the
         // records differ.
         return write_payment_modes(
             path,
             {"CB :Carte Bleue", "CHQ:Chèque", "ESP:Espèces", "MCA:Master Card",
              "AME:American Express", "VIR:Virement", "TIR:Ticket Resto"});
       },
       data::ensure_payment_modes},
  };
  for (const auto& c : kCases) {
    test::TempFolder created, written;
    platform::FakeEnv env({2026, 12, 11, 0, 0, 0});
    data::Context ctx(env, created.path());
    c.create(ctx);
    ctx.file_slots().close_all();
    const std::string name(c.file);
    ASSERT_TRUE(c.write(written.file(name))) << name;
    const std::string expected = created.read(name);
    const std::string got = written.read(name);
    // The sizes are compared first, so records are only compared when both files have the same
    // length.
    ASSERT_EQ(got.size(), expected.size()) << name;
    // Steps one record at a time and reports the record's 1-based number; at = 2 × record_length
    // is record 3.
    for (std::size_t at = 0; at < got.size(); at += c.record_length) {
      EXPECT_EQ(got.substr(at, c.record_length),
                expected.substr(at, c.record_length))
          << name << ", record " << at / c.record_length + 1;
    }
  }
}

}  // namespace
}  // namespace mdc::fixtures
