#pragma once
// Owning handle of one mpv core: destroying it ends playback and frees the core.
// A render context made from the core must be freed before the core goes.

#include <mpv/client.h>

#include <memory>

namespace velloro {

struct MpvHandleDeleter {
    void operator()(mpv_handle* handle) const { mpv_terminate_destroy(handle); }
};

using MpvHandle = std::unique_ptr<mpv_handle, MpvHandleDeleter>;

}  // namespace velloro
