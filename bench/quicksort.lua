local a, seed, check = {}, 7, 0

local function sort(lo, hi)
  local i, j, pivot, t
  i = lo
  j = hi
  pivot = a[(lo + hi) // 2]
  while i <= j do
    while a[i] < pivot do i = i + 1 end
    while a[j] > pivot do j = j - 1 end
    if i <= j then
      t = a[i]
      a[i] = a[j]
      a[j] = t
      i = i + 1
      j = j - 1
    end
  end
  if lo < j then sort(lo, j) end
  if i < hi then sort(i, hi) end
end

for i = 0, 119999 do
  seed = (seed * 1103 + 12345) % 1000003
  a[i] = seed
end
sort(0, 119999)
for i = 0, 119998 do
  if a[i] > a[i + 1] then check = -1000000 end
end
for i = 0, 119999, 97 do check = (check + a[i]) % 1000003 end
print(check)
