// Records of what the plug-in showed, kept for the driver with an optional observer per kind.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace win32sim::detail {

template <class Record>
class RecordLog {
  public:
    // Appends and then tells the observer, outside the lock so that it may call back into the stand-in.
    void add(const Record& record) {
        std::function<void(const Record&)> observer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            records_.push_back(record);
            observer = observer_;
        }
        if (observer) observer(record);
    }
    std::vector<Record> all() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return records_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.clear();
    }
    void observe(std::function<void(const Record&)> observer) {
        std::lock_guard<std::mutex> lock(mutex_);
        observer_ = std::move(observer);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
    std::function<void(const Record&)> observer_;
};

}  // namespace win32sim::detail
