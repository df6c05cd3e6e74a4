// The machine the plug-in runs on: Windows version and its tests, processors and memory. Answers come
// from the driver's machine description, which starts from what this Linux machine really has.
#include <win32sim/driver.h>

#include "strings.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace {

// Guards the one description that current() holds. The API functions below take a copy through
// machine() and work on that, so an answer never mixes two descriptions and the lock is not held
// while they compute. The mutex is not recursive: calling machine() or setMachine() while holding
// it would deadlock.
std::mutex machineMutex;

// Values of "key : value" lines, first occurrence of each key.
std::map<std::string, std::string> readKeyValues(const char* file, char separator) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t sep = line.find(separator);
        // Lines without a separator, such as the blank ones between processors in /proc/cpuinfo,
        // carry no value.
        if (sep == std::string::npos) continue;
        auto trim = [](std::string s) {
            size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
            // A string of nothing but blanks becomes empty; without this test substr would throw
            // on npos.
            return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
        };
        // The split is at the first separator, so a value may contain further ones. emplace leaves
        // an existing key alone, so /proc/cpuinfo yields the figures of its first processor.
        values.emplace(trim(line.substr(0, sep)), trim(line.substr(sep + 1)));
    }
    return values;
}

unsigned long long number(const std::map<std::string, std::string>& values, const char* key) {
    auto it = values.find(key);
    // strtoull stops at the first character that is not a digit, so "16384 kB" gives 16384. A
    // missing key and a value without digits both give 0.
    return it == values.end() ? 0 : std::strtoull(it->second.c_str(), nullptr, 10);
}

// Callers must hold machineMutex, also while they use the reference. The first call runs
// realMachine() under that lock, so realMachine() must not call machine().
win32sim::Machine& current() {
    static auto* m = new win32sim::Machine(win32sim::realMachine());  // never destroyed, like all stores
    return *m;
}

int compare(DWORD a, DWORD b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The comparison is the sign of the machine's value against the wanted one, so VER_GREATER_EQUAL
// holds when the machine has at least what was asked. Conditions without an order, such as VER_AND
// and VER_OR, fail here.
bool holds(BYTE condition, int comparison) {
    switch (condition) {
        case VER_EQUAL:
            return comparison == 0;
        case VER_GREATER:
            return comparison > 0;
        case VER_GREATER_EQUAL:
            return comparison >= 0;
        case VER_LESS:
            return comparison < 0;
        case VER_LESS_EQUAL:
            return comparison <= 0;
        default:
            return false;
    }
}

BYTE conditionOf(DWORDLONG mask, DWORD typeBit) {
    // The mask has three bits per type, placed by the number of the type's bit: VER_MAJORVERSION
    // is 2, so its index is 1 and its condition sits in bits 3-5. typeBit must be a single set
    // bit, as __builtin_ctz is undefined for 0. A result of 0 means that no condition was set.
    int index = __builtin_ctz(typeBit);
    return static_cast<BYTE>((mask >> (index * 3)) & 7);
}

}  // namespace

namespace win32sim {

Machine realMachine() {
    Machine m;
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; one processor is assumed then.
    m.processorCount = processors > 0 ? static_cast<DWORD>(processors) : 1;
    auto cpu = readKeyValues("/proc/cpuinfo", ':');
    // Without this key the default level of Machine stays, instead of being overwritten with 0.
    if (cpu.count("cpu family")) m.processorLevel = static_cast<WORD>(number(cpu, "cpu family"));
    // Model in the high byte, stepping in the low one: model 158 with stepping 10 gives 0x9E0A.
    m.processorRevision =
        static_cast<WORD>(((number(cpu, "model") & 0xff) << 8) | (number(cpu, "stepping") & 0xff));
    auto mem = readKeyValues("/proc/meminfo", ':');
    // /proc/meminfo counts in units of 1024 bytes, the Machine fields in bytes.
    ULONGLONG total = number(mem, "MemTotal") * 1024;
    ULONGLONG avail =
        (mem.count("MemAvailable") ? number(mem, "MemAvailable") : number(mem, "MemFree")) * 1024;
    m.totalPhys = total;
    m.availPhys = avail;
    // Windows' page-file figures are the commit limit: physical memory plus swap.
    m.totalPageFile = total + number(mem, "SwapTotal") * 1024;
    m.availPageFile = avail + number(mem, "SwapFree") * 1024;
    return m;
}

Machine machine() {
    std::lock_guard<std::mutex> lock(machineMutex);
    return current();
}

void setMachine(const Machine& m) {
    std::lock_guard<std::mutex> lock(machineMutex);
    current() = m;
}

}  // namespace win32sim

extern "C" {

ULONGLONG WINAPI VerSetConditionMask(ULONGLONG ConditionMask, DWORD TypeMask, BYTE Condition) {
    for (int index = 0; index < 8; ++index) {
        if (!(TypeMask & (1u << index))) continue;
        // The old condition is cleared first so that a later call replaces it: VER_EQUAL (1)
        // merely or-ed onto VER_GREATER_EQUAL (3) would remain 3.
        ConditionMask &= ~(7ULL << (index * 3));
        ConditionMask |= static_cast<ULONGLONG>(Condition & 7) << (index * 3);
    }
    return ConditionMask;
}

BOOL WINAPI VerifyVersionInfoA(LPOSVERSIONINFOEXA info, DWORD typeMask, DWORDLONG conditionMask) {
    const DWORD known = VER_MINORVERSION | VER_MAJORVERSION | VER_BUILDNUMBER | VER_PLATFORMID |
                        VER_SERVICEPACKMINOR | VER_SERVICEPACKMAJOR | VER_SUITENAME | VER_PRODUCT_TYPE;
    bool everyTypeHasCondition = true;
    // Each type asked for needs a condition of its own in the mask; one without makes the whole
    // request invalid rather than false.
    for (DWORD bit = 1; bit <= VER_PRODUCT_TYPE; bit <<= 1)
        if ((typeMask & bit) && conditionOf(conditionMask, bit) == 0) everyTypeHasCondition = false;
    if (!info || typeMask == 0 || (typeMask & ~known) || !everyTypeHasCondition) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32sim::Machine m = win32sim::machine();
    bool ok = true;

    // Major, minor and service-pack numbers form one version, compared as a whole with the condition of its
    // most significant part that is asked for: 10.0 is at least 6.1 although 0 < 1.
    struct Part {
        DWORD bit, mine, wanted;
    };
    const Part parts[] = {{VER_MAJORVERSION, m.majorVersion, info->dwMajorVersion},
                          {VER_MINORVERSION, m.minorVersion, info->dwMinorVersion},
                          {VER_SERVICEPACKMAJOR, m.servicePackMajor, info->wServicePackMajor},
                          {VER_SERVICEPACKMINOR, m.servicePackMinor, info->wServicePackMinor}};
    BYTE versionCondition = 0;
    int versionComparison = 0;
    for (const Part& p : parts) {
        if (!(typeMask & p.bit)) continue;
        // The first part asked for supplies the condition, and the first part that differs settles
        // the comparison. For 6.1 with service pack 0 against a wanted 6.1 with service pack 1,
        // major and minor compare as 0 and the service pack gives -1, so VER_GREATER_EQUAL fails.
        if (!versionCondition) versionCondition = conditionOf(conditionMask, p.bit);
        if (versionComparison == 0) versionComparison = compare(p.mine, p.wanted);
    }
    // Zero here means that none of the four parts was asked for, since missing conditions were
    // rejected above.
    if (versionCondition) ok = ok && holds(versionCondition, versionComparison);

    if (typeMask & VER_BUILDNUMBER)
        ok = ok &&
             holds(conditionOf(conditionMask, VER_BUILDNUMBER), compare(m.buildNumber, info->dwBuildNumber));
    if (typeMask & VER_PLATFORMID)
        ok = ok &&
             holds(conditionOf(conditionMask, VER_PLATFORMID), compare(m.platformId, info->dwPlatformId));
    if (typeMask & VER_PRODUCT_TYPE)
        ok = ok &&
             holds(conditionOf(conditionMask, VER_PRODUCT_TYPE), compare(m.productType, info->wProductType));
    if (typeMask & VER_SUITENAME) {
        BYTE c = conditionOf(conditionMask, VER_SUITENAME);
        WORD wanted = info->wSuiteMask;
        // VER_OR is met by one common suite bit, any other condition needs all wanted bits. With
        // an empty wanted mask VER_OR therefore fails and the others pass.
        ok = ok && (c == VER_OR ? (m.suiteMask & wanted) != 0 : (m.suiteMask & wanted) == wanted);
    }
    // This error lets callers tell a machine that does not match from a malformed request, which
    // gives ERROR_INVALID_PARAMETER.
    if (!ok) SetLastError(ERROR_OLD_WIN_VERSION);
    return ok ? TRUE : FALSE;
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD size = info->dwOSVersionInfoSize;
    // The caller states which of the two structures it passed by setting the size beforehand.
    if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    win32sim::Machine m = win32sim::machine();
    // A nonzero value makes the query fail with that error, before anything is written to the
    // structure.
    if (m.versionQueryError) {
        SetLastError(m.versionQueryError);
        return FALSE;
    }
    info->dwMajorVersion = m.majorVersion;
    info->dwMinorVersion = m.minorVersion;
    info->dwBuildNumber = m.buildNumber;
    info->dwPlatformId = m.platformId;
    win32sim::detail::copyTruncated(m.servicePack, info->szCSDVersion, sizeof info->szCSDVersion);
    // The extra fields exist only in the larger structure; writing them into the smaller one would
    // run past its end.
    if (size == sizeof(OSVERSIONINFOEXA)) {
        auto* ex = reinterpret_cast<LPOSVERSIONINFOEXA>(info);
        ex->wServicePackMajor = m.servicePackMajor;
        ex->wServicePackMinor = m.servicePackMinor;
        ex->wSuiteMask = m.suiteMask;
        ex->wProductType = m.productType;
        ex->wReserved = 0;
    }
    return TRUE;
}

void WINAPI GetSystemInfo(LPSYSTEM_INFO info) {
    win32sim::Machine m = win32sim::machine();
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = m.processorArchitecture;
    info->dwPageSize = 4096;
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(0x7FFFFFEFFFFULL);
    // One low bit per processor: 4 processors give 0xF. From 64 on all bits are set, because
    // shifting a 64-bit value by 64 is undefined.
    info->dwActiveProcessorMask =
        m.processorCount >= 64 ? ~DWORD_PTR(0) : (DWORD_PTR(1) << m.processorCount) - 1;
    info->dwNumberOfProcessors = m.processorCount;
    info->dwProcessorType = m.processorArchitecture == PROCESSOR_ARCHITECTURE_INTEL ? PROCESSOR_INTEL_PENTIUM
                                                                                    : PROCESSOR_AMD_X8664;
    info->dwAllocationGranularity = 65536;
    info->wProcessorLevel = m.processorLevel;
    info->wProcessorRevision = m.processorRevision;
}

void WINAPI GlobalMemoryStatus(LPMEMORYSTATUS status) {
    win32sim::Machine m = win32sim::machine();
    status->dwLength = sizeof(MEMORYSTATUS);
    // Used share in percent: 8000 total with 2000 available gives 6000 * 100 / 8000 = 75. The min
    // keeps the unsigned subtraction from wrapping if a description set by the driver has more
    // available than total, and a total of 0 reports 0 instead of dividing by it.
    status->dwMemoryLoad =
        m.totalPhys
            ? static_cast<DWORD>((m.totalPhys - std::min(m.availPhys, m.totalPhys)) * 100 / m.totalPhys)
            : 0;
    status->dwTotalPhys = m.totalPhys;
    status->dwAvailPhys = m.availPhys;
    status->dwTotalPageFile = m.totalPageFile;
    status->dwAvailPageFile = m.availPageFile;
    status->dwTotalVirtual = m.totalVirtual;
    status->dwAvailVirtual = m.availVirtual;
}

}  // extern "C"
