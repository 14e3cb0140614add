#!/bin/sh
# log-run.sh <log> <label> <command...>: appends the label to the log, then runs the command.
log="$1" label="$2"
shift 2
echo "$label" >> "$log"
exec "$@"
