#!/bin/sh
# Runs a command inside a private network namespace: loopback with multicast and a route
# for 239.0.0.0/8, and a veth pair (sacn0 10.55.0.1, sacn1 10.55.0.2) for peers that will
# not use loopback and do not loop their multicast back (OLA): what one end sends arrives
# at the other, which must then accept packets from a local source address.
# Sets QEL_NETNS=1 there (and QEL_NETNS_PEER_IP when the veth pair exists).
# Without the right to make a namespace the command runs without QEL_NETNS, so the
# tests that need one skip instead of touching the machine's real network.
if [ -z "$QEL_NETNS" ] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c '
    ip link set lo up && ip link set lo multicast on && ip route add 239.0.0.0/8 dev lo || exit 1
    if ip link add sacn0 type veth peer name sacn1 2>/dev/null \
       && ip addr add 10.55.0.1/24 dev sacn0 && ip addr add 10.55.0.2/24 dev sacn1 \
       && ip link set sacn0 up && ip link set sacn1 up; then
      for c in all sacn0 sacn1; do
        echo 1 > /proc/sys/net/ipv4/conf/$c/accept_local
        echo 0 > /proc/sys/net/ipv4/conf/$c/rp_filter
      done
      export QEL_NETNS_PEER_IP=10.55.0.1
    fi
    QEL_NETNS=1 exec "$@"' sh "$@"
fi
exec "$@"
