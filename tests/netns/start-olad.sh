#!/bin/sh
# Starts olad with only its E1.31 plugin, bound to $2, configs and log under $1, as an
# unprivileged user (olad refuses root). Prints its pid once the E1.31 device is there;
# prints nothing and fails otherwise.
dir="$1"; ip="$2"
command -v olad >/dev/null 2>&1 || exit 1
user=olad
id "$user" >/dev/null 2>&1 || { user=qelolatest; id "$user" >/dev/null 2>&1 || useradd -r -M "$user" || exit 1; }
rm -rf "$dir" && mkdir -p "$dir/conf" || exit 1
for p in artnet dummy espnet ftdidmx gpio karate kinet milinst opendmx openpixelcontrol osc pathport \
         renard sandnet shownet spi stageprofi uartdmx usbdmx usbserial dmx4linux nanoleaf; do
  echo "enabled = false" > "$dir/conf/ola-$p.conf"
done
printf 'enabled = true\nip = %s\n' "$ip" > "$dir/conf/ola-e131.conf"
chown -R "$user" "$dir"
# setpriv execs olad itself, so $! is olad's pid and killing it ends olad
setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
  olad -c "$dir/conf" --no-http --no-register-with-dns-sd -l 2 > "$dir/olad.log" 2>&1 < /dev/null &
pid=$!
i=0
while [ $i -lt 100 ]; do
  if ola_dev_info </dev/null 2>/dev/null | grep -q "E1.31"; then echo "$pid"; exit 0; fi
  kill -0 "$pid" 2>/dev/null || exit 1
  sleep 0.05; i=$((i + 1))
done
kill "$pid"
exit 1
