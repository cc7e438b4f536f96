#!/bin/sh
# A throw-away Dovecot IMAP server on loopback for the outbox tests: user "mivo", password
# "geheim", mail in the folder given. Prints the port on one line once it listens, then runs until
# stdin closes. Exit status 2 when Dovecot is not installed.
set -e
dir="$1"
DOVECOT=$(command -v dovecot || echo /usr/sbin/dovecot)
[ -x "$DOVECOT" ] || exit 2
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
mkdir -p "$dir/mail" "$dir/run"
me=$(id -un); grp=$(id -gn); login=$me
if [ "$(id -u)" -eq 0 ]; then
  # Dovecot refuses root for its login and mail processes: run them as its own users.
  me=dovecot; grp=dovecot; login=dovenull
  chown -R "$me:$grp" "$dir/mail"
  chmod 755 "$dir"
fi
echo "mivo:{PLAIN}geheim:$(id -u $me):$(id -g $me)::$dir/mail" > "$dir/passwd"
cat > "$dir/dovecot.conf" <<CONF
base_dir = $dir/run
state_dir = $dir/run
listen = 127.0.0.1
protocols = imap
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain login
auth_failure_delay = 0
log_path = $dir/dovecot.log
first_valid_uid = 0
first_valid_gid = 0
default_login_user = $login
default_internal_user = $me
default_internal_group = $grp
mail_location = maildir:$dir/mail/Maildir
service imap-login {
  inet_listener imap {
    address = 127.0.0.1
    port = $port
  }
  inet_listener imaps {
    port = 0
  }
  chroot =
  user = $login
}
service anvil {
  chroot =
}
service imap {
  user = $me
}
service auth {
  user = \$default_internal_user
}
passdb {
  driver = passwd-file
  args = $dir/passwd
}
userdb {
  driver = passwd-file
  args = $dir/passwd
}
CONF
"$DOVECOT" -F -c "$dir/dovecot.conf" &
pid=$!
i=0
while ! /usr/bin/python3 -c "import socket,sys; socket.create_connection(('127.0.0.1',$port),0.2)" 2>/dev/null; do
  i=$((i+1)); [ $i -lt 50 ] || { kill $pid; cat "$dir/dovecot.log" >&2; exit 1; }
  sleep 0.1
done
echo "$port"
cat > /dev/null
kill $pid
wait $pid 2>/dev/null || true
