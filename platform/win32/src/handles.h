// Opaque handle values of the stand-in's objects (windows, kernel objects, keys, hooks) and the tables that
// map a value back to its record. Values are never reused, so a stale handle is reported, not misread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace win32sim::detail {

uintptr_t newHandleValue();

template <class T>
class HandleTable {
  public:
    uintptr_t add(std::shared_ptr<T> object) {
        uintptr_t value = newHandleValue();
        std::lock_guard<std::mutex> lock(mutex_);
        records_.emplace(value, std::move(object));
        return value;
    }
    std::shared_ptr<T> find(const void* handle) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(reinterpret_cast<uintptr_t>(handle));
        return it == records_.end() ? nullptr : it->second;
    }
    std::shared_ptr<T> remove(const void* handle) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(reinterpret_cast<uintptr_t>(handle));
        if (it == records_.end()) return nullptr;
        std::shared_ptr<T> object = std::move(it->second);
        records_.erase(it);
        return object;
    }
    // In order of creation.
    std::vector<std::pair<uintptr_t, std::shared_ptr<T>>> all() const {
        std::vector<std::pair<uintptr_t, std::shared_ptr<T>>> out;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            out.assign(records_.begin(), records_.end());
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }

  private:
    mutable std::mutex mutex_;
    std::unordered_map<uintptr_t, std::shared_ptr<T>> records_;
};

template <class H>
H toHandle(uintptr_t value) {
    return reinterpret_cast<H>(value);
}

}  // namespace win32sim::detail
