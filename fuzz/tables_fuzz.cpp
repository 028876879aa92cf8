// The settings files, the station tables, the payment modes table, the keyed
// value file and the keyed log, each read from any bytes as the program
// reads them at start-up and on its screens. Properties: when no write can
// go through, every file is left byte for byte as it was (a table whose
// ".bak" could not be written is unchanged); when writes go through, a file
// that was replaced by its defaults kept its content in its copy, and a
// value stored under a key is the value read back.
#include <filesystem>

#include "data/context.h"
#include "data/keyed_log.h"
#include "data/keyed_values.h"
#include "data/local_stations.h"
#include "data/payment_modes.h"
#include "data/record_file.h"
#include "data/remote_stations.h"
#include "data/settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/fake_env.h"

using mdc::fuzz::check;
namespace data = mdc::data;

namespace {

constexpr std::string_view kFiles[] = {
    data::kParameterFile,    data::kRegisterSettingsFile, data::kSwitchFile,
    data::kLocalStationsFile, data::kRemoteStationsFile,   data::kPaymentModesFile,
    data::kKeyedValuesFile,  data::kKeyedLogFile,
};

// The name a file gets on disk: the parameter file's trailing blank drops.
std::string disk_name(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

// Everything the program reads of these files, and the writes it makes.
void read_everything(data::Context& ctx, const std::string& key,
                     const std::string& value) {
  data::ensure_parameter_file(ctx);
  data::load_colour_table(ctx);
  (void)data::read_start_command(ctx);
  data::open_register_settings(ctx);
  data::load_amount_format(ctx);
  data::load_department_names(ctx);
  data::load_switches(ctx);
  for (int n = 0; n < data::kSwitchCount; ++n) (void)data::switch_value(ctx, n);
  (void)data::read_local_stations(ctx);
  data::ouvre_postes_distants(ctx);
  for (const data::poste_distant& line : data::read_postes_distants(ctx)) {
    (void)data::remote_folder_path(ctx, line.chemin());
    (void)data::remote_journal_path(ctx, line.chemin());
    (void)data::locate_remote_journal(ctx, line.chemin());
  }
  data::ensure_payment_modes(ctx);
  (void)data::read_payment_mode_codes(ctx);
  (void)data::keyed_value_get(ctx, key);
  (void)data::lit_valeur(ctx, key);
  (void)value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const std::string key = in.text(30);
  const std::string value = in.text(120);
  // Each file gets a slice of the input (a missing file when it is empty).
  std::vector<std::string> contents;
  for (std::size_t i = 0; i < std::size(kFiles); ++i) {
    const auto length = in.take<std::uint16_t>();
    std::string content;
    for (std::size_t k = 0; k < length % 4096 && !in.empty(); ++k) {
      content += in.take<char>();
    }
    contents.push_back(content);
  }

  for (const bool writes_fail : {true, false}) {
    mdc::fuzz::clear_scratch_folder();
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
      if (!contents[i].empty()) {
        mdc::fuzz::write_scratch_file(disk_name(kFiles[i]), contents[i]);
      }
    }
    mdc::platform::FakeEnv env;
    data::Context ctx(env, mdc::fuzz::scratch_folder(), ',');
    if (writes_fail) env.fail_write(1, /*sticky=*/true);
    read_everything(ctx, key, value);
    if (writes_fail) {
      for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        if (contents[i].empty()) continue;
        check(mdc::fuzz::read_scratch_file(disk_name(kFiles[i])) == contents[i],
              "a file is unchanged when no write goes through");
      }
      continue;
    }
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
      const std::string name = disk_name(kFiles[i]);
      if (contents[i].empty() ||
          mdc::fuzz::read_scratch_file(name) == contents[i]) {
        continue;
      }
      // Changed: either only records of its own were written (the content
      // before them is kept), or its old content is in its copy.
      const std::string copy = data::kept_copy_path(mdc::fuzz::scratch_file(name), 1);
      if (std::filesystem::exists(copy)) {
        check(mdc::fuzz::read_scratch_file(name + ".bak") == contents[i],
              "a replaced file's content is in its copy");
      }
    }
    if (data::keyed_value_set(ctx, key, value)) {
      check(data::keyed_value_get(ctx, key) == data::trim(std::string_view(value).substr(0, 106)),
            "a keyed value reads back as stored");
    }
    data::ecrit_valeur(ctx, key, value);
    std::string expected = value.substr(0, std::min<std::size_t>(value.size(), 40));
    expected.resize(40, ' ');
    const std::string got = data::lit_valeur(ctx, key);
    check(got.empty() || got == expected, "a keyed log value reads back as stored");
  }
  return 0;
}
