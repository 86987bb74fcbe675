// SPDX-License-Identifier: MIT
#pragma once

// The process's resident set (VmRSS of /proc/self/status) in kB, or -1
// where there is no such file.
long ResidentMemoryKb();
