#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# validate_metainfo.sh <metainfo file>
#
# AppStream's validator, strict: any remark but the pedantic ones fails.
# The developer's name stays in <developer_name>, the one form that
# AppStream before 1.0 (Debian 12's 0.16, which calls <developer> an unknown
# tag) reads; AppStream 1.0 (Debian 13) still reads it, but remarks that it
# is deprecated and that <developer> is missing. With AppStream 1.0 and
# later those two remarks, and only they, are taken as pedantic.
set -euo pipefail
source "$(dirname "$0")/skip.sh"
require_command appstreamcli appstream

version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
[[ $version =~ ^[0-9]+\. ]] || { echo "appstreamcli --version names no version: $version" >&2; exit 1; }
overrides=()
if [ "${version%%.*}" -ge 1 ]; then
    overrides=(--override=developer-name-tag-deprecated=pedantic,developer-info-missing=pedantic)
fi
exec appstreamcli validate --no-net --strict "${overrides[@]}" "$1"
