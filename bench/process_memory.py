"""A running program's memory, as the kernel counts it in /proc."""


def status_kib(pid, field):
    """A size field of /proc/PID/status (VmHWM, VmRSS, ...) in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field} for {pid}")


def peak_resident_mib(pid):
    """VmHWM: the most memory the process has had resident so far; NaN
    once the process is gone."""
    try:
        return status_kib(pid, "VmHWM") / 1024
    except (OSError, RuntimeError):
        return float("nan")
