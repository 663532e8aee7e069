// What the start-up needs to know about the running Windows.
#pragma once

namespace inkover {

struct OsInfo {
    unsigned major = 0;  // 0 when the version cannot be read
    unsigned minor = 0;
    bool isWow64 = false;
};

OsInfo ReadOsInfo();

}  // namespace inkover
