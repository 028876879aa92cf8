#include "data/journal_scan.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace mdc::data {

JournalScan::JournalScan(RecordFile& journal, std::int64_t first_record)
    : journal_(journal) {
  result_.record_count =
      get_int32(journal_.read(kJournalHeaderRecord), journal::record_count);
  const std::int64_t last_announced =
      static_cast<std::int64_t>(result_.record_count) + 1;
  // Only what the file holds now is read; the rest would read as zeros.
  const std::int64_t last_held = journal_.records_held();
  next_ = std::max(first_record, kFirstJournalDataRecord);
  const std::int64_t last = std::min(last_announced, last_held);
  end_ = std::max(next_, last + 1);
  // Records announced but not held, from the first record asked for on. The
  // start may be any computed number: the bounds are compared before they
  // are subtracted, so no difference leaves the 64-bit range.
  const std::int64_t first_not_held = std::max(last_held + 1, next_);
  result_.not_held = last_announced >= first_not_held
                         ? last_announced - first_not_held + 1
                         : 0;
}

JournalScan::JournalScan(RecordFile& journal, RecordRange records)
    : journal_(journal) {
  move_to(records);
}

// The reading thread of a walk read ahead: it fills `spare` with the block
// from `reading` on while the caller works on its buffer, and says so with
// `ready`.
struct JournalScan::Ahead {
  // 3 MiB a block: one hand-over per sixteen thousand records (waking a
  // thread costs tens of microseconds on some machines).
  static constexpr std::int64_t kRecords = 16 * kBlockRecords;

  std::mutex mutex;
  std::condition_variable changed;
  std::string spare;
  std::int64_t reading = 0;  // first record of the next block to read
  std::int64_t end = 0;
  bool ready = false;  // spare holds the block from ready_first on
  std::int64_t ready_first = 0;
  std::int64_t ready_records = 0;
  bool stop = false;
  std::thread thread;

  void run(RecordFile& journal) {
    for (;;) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return stop || (!ready && reading < end); });
      if (stop) return;
      const std::int64_t first = reading;
      const std::int64_t records = std::min(kRecords, end - first);
      lock.unlock();
      const std::size_t bytes =
          static_cast<std::size_t>(records) * kJournalRecordLength;
      const std::size_t got =
          journal.read_raw(first, std::span<char>(spare.data(), bytes));
      if (got < bytes) std::memset(spare.data() + got, 0, bytes - got);
      lock.lock();
      ready = true;
      ready_first = first;
      ready_records = records;
      reading = first + records;
      changed.notify_all();
    }
  }
};

JournalScan::~JournalScan() {
  if (!ahead_) return;
  {
    std::lock_guard lock(ahead_->mutex);
    ahead_->stop = true;
  }
  ahead_->changed.notify_all();
  ahead_->thread.join();
}

void JournalScan::read_ahead() {
  if (ahead_ || end_ - next_ < kReadAheadRecords) return;
  ahead_ = std::make_unique<Ahead>();
  // Both buffers are made here: the thread never allocates.
  const std::size_t bytes =
      static_cast<std::size_t>(Ahead::kRecords) * kJournalRecordLength;
  ahead_->spare.resize(bytes);
  buffer_.resize(std::max(buffer_.size(), bytes));
  ahead_->reading = next_;
  ahead_->end = end_;
  try {
    ahead_->thread = std::thread([this] { ahead_->run(journal_); });
  } catch (const std::system_error&) {
    ahead_.reset();  // no thread to be had: read as before
  }
}

void JournalScan::move_to(RecordRange records) {
  if (ahead_) {
    {
      std::lock_guard lock(ahead_->mutex);
      ahead_->stop = true;
    }
    ahead_->changed.notify_all();
    ahead_->thread.join();
    ahead_.reset();
  }
  next_ = std::max(records.first, kFirstJournalDataRecord);
  end_ = std::max(next_, records.end);
  block_records_ = 0;
}

bool JournalScan::next_block() {
  if (next_ >= end_) return false;
  if (ahead_) {
    std::unique_lock lock(ahead_->mutex);
    ahead_->changed.wait(lock, [&] { return ahead_->ready; });
    buffer_.swap(ahead_->spare);
    block_first_ = ahead_->ready_first;
    block_records_ = ahead_->ready_records;
    next_ = block_first_ + block_records_;
    ahead_->ready = false;
    lock.unlock();
    ahead_->changed.notify_all();
    return true;
  }
  block_first_ = next_;
  block_records_ = std::min(kBlockRecords, end_ - next_);
  const std::size_t bytes =
      static_cast<std::size_t>(block_records_) * kJournalRecordLength;
  if (buffer_.size() < bytes) buffer_.resize(bytes);
  const std::size_t got =
      journal_.read_raw(block_first_, std::span<char>(buffer_.data(), bytes));
  if (got < bytes) {
    // The file ended (a truncated last record, or a file that shrank since
    // the scan began): what was not read is zero bytes.
    std::memset(buffer_.data() + got, 0, bytes - got);
  }
  next_ += block_records_;
  return true;
}

}  // namespace mdc::data
